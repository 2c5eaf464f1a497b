#!/usr/bin/env bash
# Runs each program on its bundled example and shows the command and what it printed.
# Usage: demo.sh <build directory> <examples directory>
set -u
build=$1
examples=$2
status=0

# run <program, relative to the build directory> [<stdin file>] [-- <arguments>...]
run() {
  local program=$1 input=/dev/null
  shift
  if [ $# -gt 0 ] && [ "$1" != -- ]; then
    input=$examples/$1
    shift
  fi
  [ "${1-}" = -- ] && shift
  printf '\n$ %s' "$program"
  [ $# -gt 0 ] && printf ' %s' "$@"
  [ "$input" != /dev/null ] && printf ' < examples/%s' "${input##*/}"
  printf '\n'
  (cd "$examples" && "$build/$program" "$@" <"$input") || { echo "[exit status $?]"; status=1; }
}

run bin/bucketstack_check
run bin/squeue_check
run relinked/squeue_client
exit $status
