#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, starting from its seeds in corpus/, and prints
# one line of figures per target. Fails on the first finding, with the fuzzer's report.
# Usage: run.sh <directory of the fuzz targets> [<seconds per target>]
set -u
targets=$1
seconds=${2:-60}
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

printf '%-24s %12s %8s\n' target executions corpus
for target in "$targets"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  mkdir -p "$work/$name"
  # The first directory collects what the run finds; the seeds stay as they are.
  if ! "$target" -max_total_time="$seconds" -close_fd_mask=3 -print_final_stats=1 \
      -rss_limit_mb=2048 -artifact_prefix="$work/$name-" "$work/$name" "$seeds/$name" \
      >"$work/$name.log" 2>&1; then
    echo "$name: finding" >&2
    tail -n 40 "$work/$name.log" >&2
    for artifact in "$work/$name-"*; do
      [ -f "$artifact" ] && { echo "input ($artifact):"; od -c "$artifact" | head -20; } >&2
    done
    status=1
    continue
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")
  corpus=$(find "$work/$name" "$seeds/$name" -type f | wc -l)
  printf '%-24s %12s %8s\n' "$name" "$executions" "$corpus"
done
exit $status
