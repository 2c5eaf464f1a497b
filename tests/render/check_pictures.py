#!/usr/bin/env python3
"""Checks word_puzzle's pictures and JSON where people and tools look at them.

- The JSON results parse, say what the text output says, and hold each cell's letter: each
  row's letters joined are the puzzle's row (NFC), a hole (".") a null.
- The ipuz document has the grid's size and letters, and each word of its solution reads along
  its cells.
- The SVG answer key and puzzle sheet parse as XML, with one text element per letter of the
  grid (none for a hole), holding that letter.
- The HTML answer key, rendered by a real browser (headless Chromium) into a PNG: the cells
  that one occurrence alone covers all show one colour, not the page's, and two occurrences
  that share or touch a cell show different ones; the cells of no word show the page's white
  (or a shaped grid's grey). Printed to PDF, it takes one page. Without Chromium this part is skipped, and
  says so.

Usage: check_pictures.py WORD_PUZZLE PUZZLE_FILE
Exit status: 0 passed, 1 failed, 77 skipped (no Chromium)."""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ElementTree
import zlib

import checks
from checks import check, failures

# The picture's layout, as word_puzzle draws it (puzzle/render/svg.h).
CELL, MARGIN = 36, 24
STEPS = {"right": (0, 1), "left": (0, -1), "down": (1, 0), "up": (-1, 0),
         "down-right": (1, 1), "up-left": (-1, -1), "up-right": (-1, 1), "down-left": (1, -1)}
SVG = "{http://www.w3.org/2000/svg}"

def run(*args):
    return checks.run(*args).decode("utf-8", errors="replace")


def rows_of(puzzle_text):
    """The rows of a puzzle's grid as texts, NFC."""
    return [unicodedata.normalize("NFC", row) for row in puzzle_text.split("\n\n")[0].split("\n")]


def check_svg(svg, grid, what):
    """grid: rows of cells, each a letter or None for a hole."""
    try:
        root = ElementTree.fromstring(svg)
    except ElementTree.ParseError as error:
        check(False, f"{what}: not well-formed XML: {error}")
        return
    letters = [element.text for element in root.iter(SVG + "text")
               if element.get("class") == "letter"]
    expected = [cell for row in grid for cell in row if cell is not None]
    check(len(letters) == len(expected),
          f"{what}: {len(letters)} letter elements for {len(expected)} letters")
    check(letters == expected, f"{what}: the letters are not the grid's")


def places_in_text(text):
    """word -> [(row, column, direction)] from the text output, rows and columns from 1."""
    places = {}
    for line in text.split("\n\n")[0].split("\n"):
        word, _, rest = line.rpartition(": ")
        found = re.findall(r"row (\d+), column (\d+), ([a-z-]+)", rest)
        places[word if word else rest] = [(int(r), int(c), d) for r, c, d in found]
    return places


def check_json(results, text, rows):
    grid = results["grid"]
    check(results["rows"] == len(rows) == len(grid), "json: rows")
    check(all(len(row) == results["columns"] for row in grid), "json: columns")
    joined = ["".join(cell if cell is not None else "." for cell in row) for row in grid]
    check(joined == rows, f"json: the grid is not the puzzle's: {joined}")
    expected = places_in_text(text)
    for entry in results["words"]:
        got = [(o["row"], o["column"], o["direction"]) for o in entry["occurrences"]]
        check(expected.get(entry["word"]) == got, f"json: {entry['word']}: {got}")
    check(len(results["words"]) == len(expected), "json: the number of words")


def read_png(path):
    """(width, height, rows of (r, g, b) pixels) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    position, chunks, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        position += 12 + length
    width, height, depth, colour_type = header[:4]
    assert depth == 8 and colour_type in (2, 6), "an 8-bit RGB or RGBA picture"
    channels = 3 if colour_type == 2 else 4
    raw, stride, rows, previous = zlib.decompress(chunks), width * channels, [], None
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x] if previous else 0
            corner = previous[x - channels] if previous and x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - corner), 2, corner))[2]
                line[x] = (line[x] + nearest) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def check_ipuz(ipuz, results):
    check(ipuz["kind"] == ["http://ipuz.org/wordsearch#1"], "ipuz: kind")
    check(ipuz["dimensions"] == {"width": results["columns"], "height": results["rows"]},
          "ipuz: dimensions")
    check(ipuz["puzzle"] == results["grid"], "ipuz: the puzzle is not the grid")
    found = [entry["word"] for entry in results["words"] if entry["occurrences"]]
    check(sorted(ipuz["solution"]) == sorted(set(found)), "ipuz: the words of the solution")
    for word, cells in ipuz["solution"].items():
        spelled = "".join(ipuz["puzzle"][row - 1][column - 1] for column, row in cells)
        letters = "".join(c for c in word if c not in " -'\u2019\u2010")
        check(unicodedata.normalize("NFC", spelled).casefold() ==
              unicodedata.normalize("NFC", letters).casefold(), f"ipuz: {word} reads {spelled}")


def near_centre(pixels, row, col):
    """The pixels near a cell's centre: just above and just below the letter, where any capsule
    through the cell is, and no capsule of another cell. (The marks of a tall letter such as Ё
    reach into a few of them.)"""
    cx, cy = MARGIN + col * CELL + CELL // 2, MARGIN + row * CELL + CELL // 2
    return [pixels[cy + dy][cx + dx] for dy in (-12, -11, -10, 10, 11, 12) for dx in range(-2, 3)]


def share_near(pixels, row, col, colour, tolerance=2):
    near = near_centre(pixels, row, col)
    return sum(all(abs(a - b) <= tolerance for a, b in zip(p, colour)) for p in near) / len(near)


def commonest_near(pixels, row, col):
    near = near_centre(pixels, row, col)
    return max(set(near), key=near.count)


def check_rendered_page(html, results, chromium):
    grid = results["grid"]
    shaped = any(cell is None for row in grid for cell in row)
    with tempfile.TemporaryDirectory() as folder:
        page, picture = os.path.join(folder, "key.html"), os.path.join(folder, "key.png")
        open(page, "w", encoding="utf-8").write(html)
        size = MARGIN * 2 + max(results["rows"], results["columns"]) * CELL + 600
        subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                        "--no-first-run", "--disable-background-networking",
                        "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                        "--force-device-scale-factor=1", f"--user-data-dir={folder}/profile",
                        f"--window-size={size},{size}", f"--screenshot={picture}",
                        "file://" + page], capture_output=True, check=False, timeout=120)
        if not os.path.exists(picture):
            check(False, "chromium wrote no screenshot")
            return
        _, _, pixels = read_png(picture)
    covers, cells_of = {}, {}  # cell -> occurrences on it; occurrence -> its cells
    for index, entry in enumerate(results["words"]):
        for number, o in enumerate(entry["occurrences"]):
            step = STEPS[o["direction"]]
            cells = [(o["row"] - 1 + i * step[0], o["column"] - 1 + i * step[1])
                     for i in range(entry["letters"])]
            cells_of[(index, number)] = cells
            for cell in cells:
                covers.setdefault(cell, set()).add((index, number))
    colours, checked = {}, 0
    for occurrence, cells in cells_of.items():
        seen = {commonest_near(pixels, *cell) for cell in cells if len(covers[cell]) == 1}
        checked += len(seen) > 0
        check(len(seen) <= 1, f"{occurrence}: {len(seen)} colours on its own cells")
        check(not seen & {(255, 255, 255), (238, 238, 238)}, f"{occurrence}: not coloured")
        colours[occurrence] = seen.pop() if seen else None
    for a, b in ((a, b) for a in cells_of for b in cells_of if a < b):
        touch = any(max(abs(p - q), abs(r - s)) <= 1 for p, r in cells_of[a] for q, s in cells_of[b])
        if touch and None not in (colours[a], colours[b]) and set(cells_of[a]) != set(cells_of[b]):
            check(colours[a] != colours[b], f"{a} and {b} touch and share a colour")
    for row in range(results["rows"]):
        for col in range(results["columns"]):
            # A shaped grid's cells are light grey, its holes white.
            background = (238, 238, 238) if shaped and grid[row][col] is not None else (255, 255, 255)
            if (row, col) not in covers:
                share = share_near(pixels, row, col, background)
                check(share >= 0.7, f"cell ({row + 1}, {col + 1}): background on {share:.0%}")
                checked += 1
    print(f"rendered page: {checked} occurrences and empty cells checked")


def check_printed_pages(html, chromium):
    """The page prints on one A4 sheet."""
    with tempfile.TemporaryDirectory() as folder:
        page, document = os.path.join(folder, "key.html"), os.path.join(folder, "key.pdf")
        open(page, "w", encoding="utf-8").write(html)
        subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                        "--disable-background-networking", "--disable-component-update",
                        "--disable-sync", f"--user-data-dir={folder}/profile",
                        f"--print-to-pdf={document}", "file://" + page],
                       capture_output=True, check=False, timeout=120)
        pages = len(re.findall(rb"/Type\s*/Page[^s]", open(document, "rb").read())) \
            if os.path.exists(document) else 0
    check(pages == 1, f"the page prints on {pages} pages")


def main():
    word_puzzle, puzzle_file = sys.argv[1], sys.argv[2]
    text = run(word_puzzle, puzzle_file)
    rows = rows_of(open(puzzle_file, encoding="utf-8", errors="replace").read())
    results = json.loads(run(word_puzzle, "--json", puzzle_file))
    check_json(results, text, rows)
    check_ipuz(json.loads(run(word_puzzle, "--ipuz", puzzle_file)), results)
    check_svg(run(word_puzzle, "--svg", puzzle_file), results["grid"], "answer key")
    words = "".join(word + "\n" for word in places_in_text(text) if word.isalpha())
    sheet = subprocess.run([word_puzzle, "make", "--seed", "5", "--svg"], input=words.encode(),
                           capture_output=True, check=False).stdout.decode("utf-8", errors="replace")
    made = subprocess.run([word_puzzle, "make", "--seed", "5"], input=words.encode(),
                          capture_output=True, check=False).stdout
    made_grid = json.loads(subprocess.run([word_puzzle, "--json"], input=made,
                                          capture_output=True, check=False).stdout)["grid"]
    check_svg(sheet, made_grid, "puzzle sheet")
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    skipped = chromium is None
    if skipped:
        print("chromium not found: the rendered-page checks are skipped "
              "(Debian: apt-get install chromium)")
    else:
        html = run(word_puzzle, "--html", puzzle_file)
        check_rendered_page(html, results, chromium)
        check_printed_pages(html, chromium)
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 77 if skipped else 0)


if __name__ == "__main__":
    main()
