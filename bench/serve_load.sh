#!/usr/bin/env bash
# The page server under load: word_puzzle serve on a free port of the loopback, and wrk posting
# the same request to /api/sheet.pdf (a 15 x 15 puzzle of 20 words, a new seed each time, so
# each request makes and prints a puzzle) from 16 connections for a bounded time. Prints
# requests a second, the 99th percentile of latency, and the errors (sockets and statuses
# other than 2xx/3xx). Needs wrk (Debian: wrk).
# Usage: bench/serve_load.sh [WORD_PUZZLE] [SECONDS]   (default: build/default/bin/word_puzzle, 20)
set -euo pipefail
program=${1:-build/default/bin/word_puzzle}
seconds=${2:-20}
command -v wrk >/dev/null || { echo "serve_load.sh: wrk not found (Debian: apt-get install wrk)" >&2; exit 1; }
work=$(mktemp -d)
server=
stop_server() {
  if [ -n "$server" ]; then
    kill -TERM "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_server EXIT

# The request: 20 words of 4 to 8 letters, the same on every run.
python3 - "$work/post.lua" <<'PY'
import json, random, sys
random.seed(7)
words = set()
while len(words) < 20:
    words.add("".join(random.choice("abcdefghijklmnopqrstuvwxyz")
                      for _ in range(random.randint(4, 8))))
body = json.dumps({"words": sorted(words), "size": "15x15", "title": "Load"})
with open(sys.argv[1], "w") as out:
    out.write('wrk.method = "POST"\n')
    out.write('wrk.headers["Content-Type"] = "application/json"\n')
    out.write(f"wrk.body = {json.dumps(body)}\n")
    # (wrk counts only socket errors and non-2xx/3xx statuses; a done() line gives the total)
    out.write("done = function(summary, latency, requests)\n")
    out.write('  io.write(string.format("p99 latency: %.1f ms\\n", latency:percentile(99) / 1000))\n')
    out.write("  local e = summary.errors\n")
    out.write('  io.write(string.format("errors: %d (connect %d, read %d, write %d, timeout %d, status %d)\\n",\n')
    out.write("    e.connect + e.read + e.write + e.timeout + e.status, e.connect, e.read, e.write, e.timeout, e.status))\n")
    out.write("end\n")
PY

"$program" serve --port 0 2>"$work/log" &
server=$!
for _ in $(seq 50); do
  grep -q 'serving on' "$work/log" && break
  sleep 0.1
done
url=$(head -1 "$work/log" | sed -n 's/^word_puzzle: serving on \(.*\)$/\1/p')
[ -n "$url" ] || { echo "serve_load.sh: the server did not start:" >&2; cat "$work/log" >&2; exit 1; }

echo "word_puzzle serve on $(nproc) cores: POST ${url}api/sheet.pdf, 16 connections, ${seconds} s"
wrk -t 2 -c 16 -d "${seconds}s" --timeout 15s -s "$work/post.lua" "${url}api/sheet.pdf" |
  grep -E 'Requests/sec|p99 latency|errors:|requests in'
awk 'NR > 1 && $3 != 200 { n++ } END { printf "log: %d requests, %d not 200\n", NR - 1, n }' "$work/log"
