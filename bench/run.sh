#!/usr/bin/env bash
# Runs the three benchmark binaries of an optimised build, writes their JSON to RESULTS_DIR,
# then prints the ratio table and draws the charts into RESULTS_DIR/charts. By default a quick
# run (three repetitions of each case, a short minimum time: a minute or two on two cores);
# --full runs five interleaved repetitions at Google Benchmark's own minimum time, as the
# figures in README.md were measured (most of an hour).
# Usage: bench/run.sh [--full] [BUILD_DIR] [RESULTS_DIR]
#        (defaults: build/bench, BUILD_DIR/results)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
timing=(--benchmark_repetitions=3 --benchmark_min_time=0.05)
if [ "${1-}" = --full ]; then
  timing=(--benchmark_repetitions=5)
  shift
fi
build=${1:-$here/../build/bench}
results=${2:-$build/results}
subsystems=(bucketstack squeue wordgrid)
for subsystem in "${subsystems[@]}"; do
  if [ ! -x "$build/bench/bench_$subsystem" ]; then
    echo "bench: no benchmarks in $build: build them first with 'cmake --workflow --preset" \
      "bench' (Google Benchmark needed: Debian libbenchmark-dev)" >&2
    exit 1
  fi
done
mkdir -p "$results"
start=$SECONDS
for i in "${!subsystems[@]}"; do
  subsystem=${subsystems[$i]}
  echo "bench: [$((i + 1))/${#subsystems[@]}] $subsystem ($((SECONDS - start)) s so far)" >&2
  # Interleaved repetitions of each case; the report takes their medians.
  "$build/bench/bench_$subsystem" --benchmark_out="$results/$subsystem.json" \
    --benchmark_out_format=json "${timing[@]}" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true >/dev/null
done
echo "bench: done in $((SECONDS - start)) s; charts in $results/charts" >&2
python3 "$here/report.py" "$results" "$results/charts"
