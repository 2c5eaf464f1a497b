#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, starting from its seeds in corpus/, and prints
# one line of figures per target. A target that finds something has its report printed and
# its reproducer kept in the artifacts folder (FUZZ_ARTIFACTS, by default fuzz-artifacts/ in
# the current folder); the other targets still run, and the run fails at the end. The last
# line sums it up: "fuzzing: N targets, N findings".
# Usage: run.sh <directory of the fuzz targets> [<seconds per target>]
# Replay a reproducer: <target> <file>
set -u
targets=$1
seconds=${2:-60}
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
artifacts=${FUZZ_ARTIFACTS:-fuzz-artifacts}
mkdir -p "$artifacts"
artifacts=$(cd "$artifacts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
findings=0

printf '%-24s %12s %8s\n' target executions corpus
for target in "$targets"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  count=$((count + 1))
  mkdir -p "$work/$name"
  # The first directory collects what the run finds; the seeds stay as they are.
  if ! "$target" -max_total_time="$seconds" -close_fd_mask=3 -print_final_stats=1 \
      -rss_limit_mb=2048 -artifact_prefix="$artifacts/$name-" "$work/$name" "$seeds/$name" \
      >"$work/$name.log" 2>&1; then
    findings=$((findings + 1))
    echo "$name: finding; reproducer(s): $(ls "$artifacts/$name-"* 2>/dev/null | tr '\n' ' ')" >&2
    tail -n 40 "$work/$name.log" >&2
    continue
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")
  corpus=$(find "$work/$name" "$seeds/$name" -type f | wc -l)
  printf '%-24s %12s %8s\n' "$name" "$executions" "$corpus"
done
echo "fuzzing: $count targets, $findings findings (artifacts in $artifacts)"
[ "$count" -gt 0 ] && [ "$findings" -eq 0 ]
