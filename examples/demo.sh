#!/usr/bin/env bash
# Runs each program on its bundled example and shows the command, as it can be pasted from the
# repository root, and what it printed.
# Usage: examples/demo.sh [<build directory, relative to the repository root>]   (default:
# build/default); run from the repository root.
set -u
build=${1:-build/default}
status=0

# run <program, relative to the build directory> [<stdin file in examples/>] [-- <arguments>...]
run() {
  local program=$build/$1 input=/dev/null
  shift
  if [ $# -gt 0 ] && [ "$1" != -- ]; then
    input=examples/$1
    shift
  fi
  [ "${1-}" = -- ] && shift
  printf '\n$ %s' "$program"
  [ $# -gt 0 ] && printf ' %s' "$@"
  [ "$input" != /dev/null ] && printf ' < %s' "$input"
  printf '\n'
  # Prompts end without a line end, so the answer is shown after the program has run.
  "$program" "$@" <"$input" || { echo "[exit status $?]"; status=1; }
}

run bin/bucketstack_check
run bin/squeue_check
run relinked/squeue_client
run bin/last_match_finder last_match_finder.txt
run bin/flight_picker flight_picker.txt
run bin/avg -- examples/numbers.txt
run bin/word_sorter words.txt
echo "[word_sorter ends its output without a line end]"
run bin/time_splitter -- 3661
run bin/bill_breaker bill_breaker.txt
run bin/half_reverser message.txt
run bin/error_numberer
run bin/word_puzzle -- examples/animals.txt
run bin/word_puzzle -- examples/repeats.txt
run bin/word_puzzle -- make --seed 2026 examples/fruit.txt
exit $status
