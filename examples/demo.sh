#!/usr/bin/env bash
# Runs each program on its bundled example, as the build's table of programs (programs.tsv)
# lists them, and shows the command, as it can be pasted from the repository root, and what it
# printed. Ends with one line that says what ran and whether it all passed.
# Usage: examples/demo.sh [<build directory, relative to the repository root>]   (default:
# build/default); run from the repository root.
set -u
build=${1:-build/default}
table=$build/programs.tsv
[ -f "$table" ] || { echo "demo: $table not found: build first (cmake --workflow --preset demo)" >&2; exit 1; }
output=$(mktemp)
trap 'rm -f "$output"' EXIT
runs=0
failed=()

# run <path> <stdin file or ""> <arguments>...
run() {
  local program=${1#"$PWD"/} input=$2
  [ "$input" = - ] && input=/dev/null
  shift 2
  printf '\n$ %s' "$program"
  [ $# -gt 0 ] && printf ' %s' "$@"
  [ "$input" != /dev/null ] && printf ' < %s' "$input"
  printf '\n'
  runs=$((runs + 1))
  # Prompts end without a line end, so the answer is shown after the program has run.
  "$program" "$@" <"$input" >"$output" 2>&1
  local status=$?
  cat "$output"
  [ -s "$output" ] && [ "$(tail -c 1 "$output" | od -An -c | tr -d ' ')" != '\n' ] &&
    printf '\n[the output ends without a line end]\n'
  if [ $status -ne 0 ]; then
    echo "[exit status $status]"
    failed+=("$(basename "$program")")
  fi
}

while IFS=$'\t' read -r -a fields; do
  run "${fields[2]}" "${fields[3]}" "${fields[@]:5}"
done <"$table"

programs=$(cut -f2 "$table" | sort -u | wc -l)
if [ ${#failed[@]} -eq 0 ]; then
  printf '\ndemo: %d runs of %d programs, all passed\n' "$runs" "$programs"
else
  printf '\ndemo: %d of %d runs failed: %s\n' "${#failed[@]}" "$runs" "${failed[*]}"
  exit 1
fi
