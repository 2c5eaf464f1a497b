#!/usr/bin/env python3
"""Speaks to `word_puzzle serve` over real sockets on the loopback, as a page or a stranger would.

- Bad requests, a table: malformed JSON, wrong types, an unknown key, a word with no letters,
  invalid UTF-8, values past the limits, a shape that names a file, an oversized body, a
  truncated request, an oversized header line, an unknown path, a wrong method. Each gets its
  status and a JSON {"error": ...} where it has a body, and /healthz still answers "ok".
- A good make: every word placed once, each placement reading its word in the grid; the seed
  drawn is returned and makes the same grid again; the security headers.
- The files: the sheet PDF shows the title and every word (pdftotext), with its
  Content-Disposition and X-Seed; the text file reads as the same grid.
- SIGTERM while a request's body is still arriving: that request completes and the server
  exits 0.
- The command line: bad arguments, a port already taken (exit 1 with one line), and --open,
  which runs xdg-open (a stand-in on PATH) with the page's address.

Usage: check_api.py WORD_PUZZLE
Exit status: 0 passed, 1 failed, 77 skipped (poppler-utils missing, after the other checks)."""
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

STEPS = {"right": (0, 1), "left": (0, -1), "down": (1, 0), "up": (-1, 0),
         "down-right": (1, 1), "up-left": (-1, -1), "up-right": (-1, 1), "down-left": (1, -1)}
WORDS = ["apple", "pear\tA fruit", "cherry", "plum", "кошка", "собака", "лиса"]
TITLE = "Fruit and beasts"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


class Server:
    """word_puzzle serve --port 0, its address read from the first line of standard error."""

    def __init__(self, program, *options, env=None):
        self.process = subprocess.Popen([program, "serve", "--port", "0", *options],
                                        stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, env=env)
        first = self.process.stderr.readline().decode()
        prefix = "word_puzzle: serving on http://127.0.0.1:"
        if not first.startswith(prefix) or not first.endswith("/\n"):
            self.stop()
            raise RuntimeError(f"unexpected first line: {first!r}")
        self.port = int(first[len(prefix):-2])
        self.log = []
        self.reader = threading.Thread(target=self.read_log, daemon=True)
        self.reader.start()

    def read_log(self):
        for line in self.process.stderr:
            self.log.append(line.decode(errors="replace"))

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def exchange(port, data, close_write=False, pause_after=None):
    """Sends raw bytes, returns (status, headers, body) of the answer; status None for none."""
    with socket.create_connection(("127.0.0.1", port), timeout=30) as connection:
        connection.sendall(data)
        if pause_after:
            pause_after(connection)
        if close_write:
            connection.shutdown(socket.SHUT_WR)
        answer = b""
        while chunk := connection.recv(65536):
            answer += chunk
    if not answer:
        return None, {}, b""
    head, _, body = answer.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    headers = {name.lower(): value for name, _, value in
               (line.partition(": ") for line in lines[1:])}
    return int(lines[0].split()[1]), headers, body


def request(method, path, body=b"", extra=b""):
    return (f"{method} {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
            f"Content-Length: {len(body)}\r\n").encode() + extra + b"\r\n" + body


def post_json(port, path, value):
    return exchange(port, request("POST", path, json.dumps(value).encode()))


def healthy(port):
    status, _, body = exchange(port, request("GET", "/healthz"))
    return status == 200 and body == b"ok"


# A bad request: its name, its bytes, whether to close our side after sending, and the
# statuses it may get (None: the server closes without an answer).
BAD = [
    ("malformed JSON", request("POST", "/api/make", b'{"words": ["apple"'), False, {400}),
    ("not an object", request("POST", "/api/make", b'["apple"]'), False, {400}),
    ("words not a list", request("POST", "/api/make", b'{"words": "apple"}'), False, {400}),
    ("a word not a string", request("POST", "/api/make", b'{"words": [1]}'), False, {400}),
    ("seed a string", request("POST", "/api/make", b'{"words": ["a"], "seed": "7"}'), False,
     {400}),
    ("seed negative", request("POST", "/api/make", b'{"words": ["a"], "seed": -1}'), False, {400}),
    ("large-print a string",
     request("POST", "/api/make", b'{"words": ["a"], "large-print": "yes"}'), False, {400}),
    ("unknown key", request("POST", "/api/make", b'{"words": ["a"], "colour": "red"}'), False,
     {400}),
    ("no words key", request("POST", "/api/make", b'{"title": "x"}'), False, {400}),
    ("a word with no letters", request("POST", "/api/make", b'{"words": ["apple", "--"]}'),
     False, {400}),
    ("a line break in a word", request("POST", "/api/make", b'{"words": ["ap\\nple"]}'), False,
     {400}),
    ("invalid UTF-8", request("POST", "/api/make", b'{"words": ["\xff\xfeab"]}'), False, {400}),
    ("side past the limit", request("POST", "/api/make", b'{"words": ["a"], "side": 201}'),
     False, {400}),
    ("size past the limit", request("POST", "/api/make", b'{"words": ["a"], "size": "300x10"}'),
     False, {400}),
    ("too many words", request("POST", "/api/make",
                               json.dumps({"words": ["ab"] * 2001}).encode()), False, {400}),
    ("a word too long", request("POST", "/api/make", json.dumps({"words": ["a" * 101]}).encode()),
     False, {400}),
    ("a shape naming a file",
     request("POST", "/api/make", b'{"words": ["a"], "shape": "/etc/passwd"}'), False, {400}),
    ("an unknown paper", request("POST", "/api/sheet.pdf", b'{"words": ["a"], "paper": "b5"}'),
     False, {400}),
    ("an unplaceable list", request("POST", "/api/make",
                                    b'{"words": ["abcdefghijk"], "size": "3x3"}'), False, {422}),
    ("oversized body", request("POST", "/api/make", b"x" * (1024 * 1024 + 1)), False, {413}),
    ("truncated request", request("POST", "/api/make", b'{"words": ["apple"]}')[:-8], True,
     {400, None}),
    ("oversized header line", request("GET", "/healthz", extra=b"X-Big: " + b"a" * 9000 + b"\r\n"),
     False, {400, 431}),
    ("unknown path", request("GET", "/api/nothing"), False, {404}),
    ("unknown method", request("BREW", "/healthz"), False, {400, 405}),
    ("GET of a POST route", request("GET", "/api/make"), False, {405}),
    ("POST of a GET route", request("POST", "/healthz", b"{}"), False, {405}),
]


def check_bad_requests(port):
    for name, data, close_write, statuses in BAD:
        status, headers, body = exchange(port, data, close_write=close_write)
        check(status in statuses, f"{name}: status {status}, expected one of {statuses}")
        if body:
            try:
                error = json.loads(body).get("error")
                check(isinstance(error, str) and error, f"{name}: no error text in {body[:200]!r}")
            except ValueError:
                check(False, f"{name}: the body is not JSON: {body[:200]!r}")
        check(status is None or headers.get("x-content-type-options") == "nosniff",
              f"{name}: no nosniff header")
        check(healthy(port), f"/healthz does not answer ok after: {name}")
    _, _, body = exchange(port, BAD[7][1])
    check("colour" in body.decode(), f"the unknown key is not named: {body!r}")


def read_word(grid, placement):
    """The letters from a placement's cell on in its direction, as long as its word."""
    rows = [list(row) for row in grid]
    row, column = placement["row"] - 1, placement["column"] - 1
    step_row, step_column = STEPS[placement["direction"]]
    letters = []
    for _ in placement["word"]:
        if not (0 <= row < len(rows) and 0 <= column < len(rows[row])):
            return None
        letters.append(rows[row][column])
        row, column = row + step_row, column + step_column
    return "".join(letters)


def check_make(port):
    status, headers, body = post_json(port, "/api/make",
                                      {"words": WORDS, "title": TITLE, "size": "12x12"})
    if not check(status == 200, f"make: status {status}: {body[:300]!r}"):
        return
    check(headers.get("cache-control") == "no-store", "make: no Cache-Control: no-store")
    check("default-src 'self'" in headers.get("content-security-policy", ""), "make: no CSP")
    answer = json.loads(body)
    grid = answer["grid"]
    check(len(grid) == 12 and all(len(row) == 12 for row in grid), f"make: a grid of {grid}")
    placed = [placement["word"] for placement in answer["placements"]]
    given = [word.split("\t")[0] for word in WORDS]
    check(sorted(placed) == sorted(given), f"make: placed {placed}, given {given}")
    for placement in answer["placements"]:
        read = read_word(grid, placement)
        check(read == placement["word"].upper(), f"make: {placement} reads {read!r}")
    check(answer["svg"].startswith("<svg"), "make: no SVG sheet")
    check(answer["not_placed"] == [], f"make: not placed {answer['not_placed']}")
    again = json.loads(post_json(port, "/api/make", {"words": WORDS, "title": TITLE,
                                                     "size": "12x12",
                                                     "seed": answer["seed"]})[2])
    check(again["grid"] == grid, "make: the returned seed does not make the same grid")
    return answer["seed"], grid


def check_files(port, seed, grid):
    request_body = {"words": WORDS, "title": TITLE, "size": "12x12", "seed": seed}
    status, headers, text = post_json(port, "/api/puzzle.txt", request_body)
    check(status == 200 and text.decode().split("\n")[:12] == grid,
          f"puzzle.txt: status {status}, {text[:200]!r}")
    status, headers, pdf = post_json(port, "/api/sheet.pdf", request_body)
    if not check(status == 200 and pdf.startswith(b"%PDF"), f"sheet.pdf: status {status}"):
        return
    check(headers.get("content-disposition") ==
          "attachment; filename=\"Fruit and beasts.pdf\"; filename*=UTF-8''Fruit%20and%20beasts.pdf",
          f"sheet.pdf: {headers.get('content-disposition')}")
    check(headers.get("x-seed") == str(seed), f"sheet.pdf: X-Seed {headers.get('x-seed')}")
    status, headers, _ = post_json(port, "/api/key.pdf", request_body)
    check(status == 200 and "Fruit and beasts-key.pdf" in headers.get("content-disposition", ""),
          f"key.pdf: status {status}, {headers.get('content-disposition')}")
    if shutil.which("pdftotext") is None:
        return "pdftotext not found (Debian: apt-get install poppler-utils)"
    shown = subprocess.run(["pdftotext", "-", "-"], input=pdf, capture_output=True,
                           check=True).stdout.decode()
    for text in [TITLE] + [word.split("\t")[0] for word in WORDS if "\t" not in word]:
        check(text in shown, f"sheet.pdf: {text!r} not shown")
    check("A fruit" in shown, "sheet.pdf: the clue is not shown")
    return None


# A title, and the Content-Disposition of its text file: no quote, line break or byte past
# ASCII reaches the plain name, and the title itself comes percent-encoded.
TITLES = [
    ("", "attachment; filename=\"word-search.txt\"; filename*=UTF-8''word-search.txt"),
    ("Звери", "attachment; filename=\"word-search.txt\"; "
              "filename*=UTF-8''%D0%97%D0%B2%D0%B5%D1%80%D0%B8.txt"),
    ('a"b\r\nX-Evil: 1', "attachment; filename=\"a_b_X-Evil_ 1.txt\"; "
                         "filename*=UTF-8''a%22b%0D%0AX-Evil%3A%201.txt"),
]


def check_file_names(port):
    for title, disposition in TITLES:
        status, headers, _ = post_json(port, "/api/puzzle.txt", {"words": ["apple"], "title": title})
        check(status == 200 and headers.get("content-disposition") == disposition,
              f"title {title!r}: {status}, {headers.get('content-disposition')!r}")
        check("x-evil" not in headers, f"title {title!r} made a header")


def check_stop_in_flight(server):
    """SIGTERM while a request's body is on its way: the request still gets its answer."""
    body = json.dumps({"words": WORDS, "seed": 3}).encode()
    data = request("POST", "/api/make", body)

    def signal_then_finish(connection):
        time.sleep(0.2)
        server.process.send_signal(signal.SIGTERM)
        time.sleep(0.3)
        connection.sendall(data[-10:])

    status, _, answer = exchange(server.port, data[:-10], pause_after=signal_then_finish)
    check(status == 200 and b'"grid"' in answer, f"in flight at SIGTERM: status {status}")
    try:
        code = server.process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        code = "none (still running)"
    check(code == 0, f"after SIGTERM: exit status {code}")
    time.sleep(0.1)
    check(any(line.startswith("POST /api/make 200 ") for line in server.log),
          f"no request line in the log: {server.log[-3:]}")


# Arguments that serve refuses, and the line it prints.
BAD_ARGUMENTS = [
    (["--port", "65536"], "word_puzzle: invalid port '65536' (expected a whole number from 0 to 65535)"),
    (["--port"], "word_puzzle: option '--port' requires an argument"),
    (["--host", ""], "word_puzzle: the address to listen on is empty"),
    (["--pdf"], "word_puzzle: unrecognized option '--pdf'"),
    (["--large-print"], "word_puzzle: unrecognized option '--large-print'"),
    (["words.txt"], "word_puzzle: too many arguments: 'words.txt'"),
]


def check_command_line(program, port_taken):
    for arguments, said in BAD_ARGUMENTS:
        result = subprocess.run([program, "serve", *arguments], capture_output=True, text=True,
                                timeout=10, check=False)
        check(result.returncode == 1 and result.stderr.startswith(said + "\n"),
              f"serve {arguments}: exit {result.returncode}, {result.stderr!r}")
    result = subprocess.run([program, "serve", "--port", str(port_taken)], capture_output=True,
                            text=True, timeout=10, check=False)
    check(result.returncode == 1 and result.stderr ==
          f"word_puzzle: cannot listen on 127.0.0.1 port {port_taken}\n",
          f"a port taken: exit {result.returncode}, {result.stderr!r}")
    with tempfile.TemporaryDirectory() as folder:
        opened = os.path.join(folder, "opened")
        with open(os.path.join(folder, "xdg-open"), "w") as stand_in:
            stand_in.write(f'#!/bin/sh\nprintf "%s\\n" "$@" > "{opened}.part"\n'
                           f'mv "{opened}.part" "{opened}"\n')
        os.chmod(os.path.join(folder, "xdg-open"), 0o755)
        env = dict(os.environ, PATH=folder + os.pathsep + os.environ.get("PATH", ""))
        server = Server(program, "--open", env=env)
        try:
            for _ in range(100):
                if os.path.exists(opened):
                    break
                time.sleep(0.05)
            shown = open(opened).read() if os.path.exists(opened) else None
            check(shown == f"http://127.0.0.1:{server.port}/\n", f"--open ran xdg-open with {shown!r}")
        finally:
            server.stop()


def main():
    server = Server(sys.argv[1])
    skipped = None
    try:
        check_bad_requests(server.port)
        made = check_make(server.port)
        if made:
            skipped = check_files(server.port, *made)
        check_file_names(server.port)
        check_command_line(sys.argv[1], server.port)
        check_stop_in_flight(server)
    finally:
        server.stop()
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    if skipped:
        print("Skipped the PDF's text:", skipped)
        return 77
    return 0


if __name__ == "__main__":
    sys.exit(main())
