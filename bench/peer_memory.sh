#!/usr/bin/env bash
# Whole processes side by side: word_puzzle against the trie and Aho-Corasick peers of
# peer_solvers.h (as the program bench/peer_solve), on the regimes that used to be cliffs.
# Each writes its answers to /dev/null; their answer lines are compared first (word_puzzle's
# grid after them left out). Prints CPU seconds and peak memory of each (medians of three
# runs), and word_puzzle's ratio to the best peer; then how long each took to write its first
# byte.
# Usage: bench/peer_memory.sh [BUILD]   (default: build/bench)
set -euo pipefail
build=${1:-build/bench}
program=$build/bin/word_puzzle
peer=$build/bench/peer_solve
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# puzzle <name> <side> <letters> <kind>: the grid of random letters (seeded) and its words.
python3 - "$work" <<'PY'
import random, sys
folder = sys.argv[1]
def write(name, rows, words):
    with open(f"{folder}/{name}", "w") as out:
        out.write("\n".join(rows) + "\n\n" + "\n".join(words) + "\n")
def grid(side, letters, rng):
    return ["".join(rng.choice(letters) for _ in range(side)) for _ in range(side)]
rng = random.Random(1)
rows = grid(1000, "abcdefghijklmnopqrstuvwxyz", rng)
write("random", rows, ["".join(rng.choice("abcdefghijklmnopqrstuvwxyz")
                               for _ in range(rng.randint(3, 15))) for _ in range(1000)])
write("repeated", rows, ["ab"] * 1000)
rows = grid(1000, "ab", rng)
write("two-letter", rows, ["".join(rng.choice("ab") for _ in range(rng.randint(12, 20)))
                           for _ in range(10000)])
write("shared-prefix", ["a" * 1000] * 1000,
      ["a" * 30 + "b" + "".join(rng.choice("ab") for _ in range(9)) for _ in range(625)])
write("dense", ["a" * 300] * 300, ["a" * n for n in range(1, 65)])
PY

measure() { # measure <command>...: "CPU-seconds peak-MB", medians of three runs
  python3 - "$@" <<'PY'
import os, statistics, subprocess, sys, tempfile
cpu, peak = [], []
with tempfile.NamedTemporaryFile("r") as peak_file:
    for _ in range(3):
        # Run under GNU time, whose peak of its child counts only that child's memory (a child
        # of this script would count this script's as well, from before its exec), while the
        # CPU time comes from wait4, to the microsecond.
        child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak_file.name,
                                  *sys.argv[1:]], stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit(f"{sys.argv[1]} failed")
        cpu.append(usage.ru_utime + usage.ru_stime)
        peak.append(int(open(peak_file.name).read().split()[-1]) / 1024)
print(f"{statistics.median(cpu):.3f} {statistics.median(peak):.0f}")
PY
}
first_byte() { # first_byte <command>...: seconds until the first byte of output
  python3 - "$@" <<'PY'
import subprocess, sys, time
start = time.monotonic()
process = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE)
process.stdout.read(1)
print(f"{time.monotonic() - start:.3f}")
while process.stdout.read(1 << 20):
    pass
process.wait()
PY
}
answers() { # answers <command>...: the checksum of the answer lines
  "$@" | sed '/^$/,$d' | md5sum | cut -d' ' -f1
}

printf '%-14s %12s %12s %14s %12s %12s %14s %10s %10s\n' regime "wp CPU s" "wp MB" \
  "trie CPU s" "trie MB" "AC CPU s" "AC MB" "CPU ratio" "MB ratio"
first=()
for regime in random repeated two-letter shared-prefix dense; do
  puzzle=$work/$regime
  expected=$(answers "$program" "$puzzle")
  for solver in trie aho-corasick; do
    if [ "$(answers "$peer" "$solver" "$puzzle")" != "$expected" ]; then
      echo "$regime: the $solver peer's answers differ from word_puzzle's" >&2
      exit 1
    fi
  done
  read -r wp_cpu wp_mb < <(measure "$program" "$puzzle")
  read -r trie_cpu trie_mb < <(measure "$peer" trie "$puzzle")
  read -r ac_cpu ac_mb < <(measure "$peer" aho-corasick "$puzzle")
  first+=("$regime $(first_byte "$program" "$puzzle") $(first_byte "$peer" trie "$puzzle")"\
" $(first_byte "$peer" aho-corasick "$puzzle")")
  awk -v r="$regime" -v wc="$wp_cpu" -v wm="$wp_mb" -v tc="$trie_cpu" -v tm="$trie_mb" \
    -v ac="$ac_cpu" -v am="$ac_mb" 'BEGIN {
      bc = tc < ac ? tc : ac; bm = tm < am ? tm : am
      printf "%-14s %12.3f %12d %14.3f %12d %12.3f %14d %10.2f %10.2f\n",
             r, wc, wm, tc, tm, ac, am, wc / bc, wm / bm }'
done

printf '\n%-14s %12s %12s %12s %10s\n' regime "wp first s" "trie first s" "AC first s" ratio
for line in "${first[@]}"; do
  awk '{ best = $3 < $4 ? $3 : $4; ratio = best > 0 ? $2 / best : 0
         printf "%-14s %12.3f %12.3f %12.3f %10.2f\n", $1, $2, $3, $4, ratio }' \
    <<<"$line"
done
