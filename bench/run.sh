#!/usr/bin/env bash
# Runs the three benchmark binaries of an optimised build, writes their JSON to RESULTS_DIR,
# then prints the ratio table and draws the charts into bench/charts/.
# Usage: bench/run.sh [BUILD_DIR] [RESULTS_DIR]   (defaults: build/bench, build/bench/results)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/bench}
results=${2:-$build/results}
mkdir -p "$results"
for subsystem in bucketstack squeue wordgrid; do
  # Five interleaved repetitions of each case; the report takes their medians.
  "$build/bench/bench_$subsystem" --benchmark_out="$results/$subsystem.json" \
    --benchmark_out_format=json --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true >&2
done
python3 "$here/report.py" "$results" "$here/charts"
