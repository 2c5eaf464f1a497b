#!/usr/bin/env bash
# What a book costs beside its puzzles, from the command line: a book of 100 puzzles (15 x 15,
# 20 words each) against making the same 100 puzzles as text (the same lists and seeds, one
# word_puzzle make each, so 100 program starts), and the book's peak memory at 25, 50 and 100
# puzzles. Prints CPU seconds, peak memory and the ratio of the book's CPU to the puzzles'.
# (bench_wordgrid's makeHundredPuzzlesAs* compare the two inside one process.)
# Usage: bench/book_cost.sh [WORD_PUZZLE]   (default: build/bench/bin/word_puzzle)
set -euo pipefail
program=${1:-build/bench/bin/word_puzzle}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 100 lists of 20 random words of 4 to 8 letters, the same on every run, and manifests of the
# first 25, 50 and 100 of them.
python3 - "$work" <<'PY'
import json, random, sys
random.seed(7)
folder = sys.argv[1]
for k in range(100):
    words = set()
    while len(words) < 20:
        words.add("".join(random.choice("abcdefghijklmnopqrstuvwxyz")
                          for _ in range(random.randint(4, 8))))
    with open(f"{folder}/list{k}.txt", "w") as out:
        out.write("\n".join(sorted(words)) + "\n")
for count in (25, 50, 100):
    puzzles = [{"title": f"Puzzle {k + 1}", "words": f"list{k}.txt", "size": "15x15",
                "seed": k + 1} for k in range(count)]
    with open(f"{folder}/book{count}.json", "w") as out:
        json.dump({"title": "A hundred puzzles", "puzzles": puzzles}, out)
PY

cpu_and_memory() { # the command's CPU seconds and peak MB
  /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >/dev/null 2>&1
  awk '{ printf "%.2f %.0f\n", $1 + $2, $3 / 1024 }' "$work/time"
}

read -r book_cpu book_mb < <(cpu_and_memory "$program" book --quiet --avoid none \
  -o "$work/book.pdf" "$work/book100.json")
# (One timed loop: the per-process figures are too coarse for runs of a few milliseconds.)
cat >"$work/make_all.sh" <<EOS
for k in \$(seq 0 99); do
  "$program" make --avoid none --size 15x15 --seed \$((k + 1)) -o "$work/puzzle.txt" \
    "$work/list\$k.txt" || exit 1
done
EOS
read -r puzzles_cpu _ < <(cpu_and_memory bash "$work/make_all.sh")
printf '%-40s %8s %8s\n' case "CPU s" "peak MB"
printf '%-40s %8.2f %8s\n' "100 puzzles as text (100 runs of make)" "$puzzles_cpu" -
printf '%-40s %8.2f %8s\n' "the book of the same 100 puzzles" "$book_cpu" "$book_mb"
for count in 25 50; do
  read -r cpu mb < <(cpu_and_memory "$program" book --quiet --avoid none \
    -o "$work/book.pdf" "$work/book$count.json")
  printf '%-40s %8.2f %8s\n' "a book of $count puzzles" "$cpu" "$mb"
done
awk -v a="$book_cpu" -v b="$puzzles_cpu" 'BEGIN { printf "book / puzzles: %.2f\n", a / b }'
