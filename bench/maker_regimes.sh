#!/usr/bin/env bash
# Times word_puzzle make on the lists that used to be slow: many words at the maker's own
# side, a large side with few words, the largest side with one word, and a list that no side
# can hold. Prints CPU seconds, peak memory and the outcome of each; a case is cut off after
# LIMIT seconds (default 120).
# Usage: bench/maker_regimes.sh [WORD_PUZZLE] [LIMIT]   (default: build/bench/bin/word_puzzle)
set -uo pipefail
program=${1:-build/bench/bin/word_puzzle}
limit=${2:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# words <count> <file>: random words of 4 to 9 letters, the same on every run, none reading
# inside another either way (such a list is refused for its words, not for its size).
words() {
  python3 - "$1" >"$2" <<'PY'
import random, sys
random.seed(20)
words, pieces = [], set()
while len(words) < int(sys.argv[1]):
    word = "".join(random.choice("abcdefghijklmnopqrstuvwxyz")
                   for _ in range(random.randint(4, 9)))
    own = {text[i:j] for text in (word, word[::-1])
           for i in range(len(text)) for j in range(i + 1, len(text) + 1)}
    if word in pieces or word[::-1] in pieces or any(w in own for w in words):
        continue
    words.append(word)
    pieces |= own
print("\n".join(words))
PY
}

words 500 "$work/500"
words 1000 "$work/1000"
words 2000 "$work/2000"
words 5000 "$work/5000"
words 100 "$work/100"
words 10 "$work/10"
printf 'elephant\n' >"$work/1"
printf '%s\n' {a..z} >"$work/a-z"

printf '%-34s %10s %10s  %s\n' case "CPU s" "peak MB" outcome
run() { # run <label> <make arguments>...
  local label=$1
  shift
  /usr/bin/time -f '%U %S %M' -o "$work/time" timeout "$limit" "$program" make --seed 1 "$@" \
    >/dev/null 2>"$work/err"
  local status=$?
  # (time writes a line on a failed command first; the figures are on the last line)
  read -r user system kilobytes < <(tail -n 1 "$work/time") || true
  local outcome="made"
  [ $status -eq 124 ] && outcome="cut off after $limit s"
  [ $status -ne 0 ] && [ $status -ne 124 ] && outcome="refused: $(grep -v 'Command' "$work/err" | head -1)"
  awk -v label="$label" -v user="${user:-0}" -v sys="${system:-0}" -v kb="${kilobytes:-0}" \
    -v outcome="$outcome" 'BEGIN { printf "%-34s %10.2f %10.0f  %s\n", label, user + sys, kb / 1024, outcome }'

}
run "10 words, side 15" --side 15 "$work/10"
run "500 words, own side" "$work/500"
run "1,000 words, own side" "$work/1000"
run "2,000 words, own side" "$work/2000"
run "5,000 words, own side" "$work/5000"
run "100 words, side 1000" --side 1000 "$work/100"
run "1 word, side 5000" --side 5000 "$work/1"
run "a to z (no side can hold them)" "$work/a-z"
run "a to z, side 400" --side 400 "$work/a-z"
