#!/usr/bin/env bash
# Whole-process time of each console program on its bundled example, against a C program that
# does nothing, with hyperfine (Debian: hyperfine). Usage: bench/console_programs.sh [BUILD_DIR]
#
# hyperfine 1.15 cannot redirect standard input without a shell, whose start would dwarf the
# programs; a tiny launcher (feed) opens the input and execs the program instead, and the
# do-nothing program is started through it too, so both pay for it alike.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bench}/bin
examples=$(cd "$here/../examples" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/feed.c" <<'C'
#include <fcntl.h>
#include <unistd.h>
int main(int argc, char **argv) {
  (void)argc;
  int fd = open(argv[1], O_RDONLY);
  dup2(fd, 0);
  execv(argv[2], argv + 2);
  return 127;
}
C
printf 'int main(void) { return 0; }\n' >"$work/nothing.c"
cc -O2 -o "$work/feed" "$work/feed.c"
cc -O2 -o "$work/nothing" "$work/nothing.c"
feed=$work/feed

hyperfine -N --warmup 50 --min-runs 300 --export-json "$work/times.json" \
  -n nothing "$feed /dev/null $work/nothing" \
  -n last_match_finder "$feed $examples/last_match_finder.txt $bin/last_match_finder" \
  -n flight_picker "$feed $examples/flight_picker.txt $bin/flight_picker" \
  -n avg "$feed /dev/null $bin/avg $examples/numbers.txt" \
  -n word_sorter "$feed $examples/words.txt $bin/word_sorter" \
  -n time_splitter "$feed /dev/null $bin/time_splitter 3661" \
  -n bill_breaker "$feed $examples/bill_breaker.txt $bin/bill_breaker" \
  -n half_reverser "$feed $examples/message.txt $bin/half_reverser" \
  -n error_numberer "$feed /dev/null $bin/error_numberer" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["results"]
base = runs[0]["mean"]
print("| program | mean ms | ratio to a program that does nothing |\n|---|---|---|")
for run in runs:
    print(f"| {run['command']} | {run['mean'] * 1e3:.3f} | {run['mean'] / base:.2f} |")
PY
