#!/usr/bin/env python3
"""Checks word_puzzle's printed pages as a reader does, with poppler-utils.

- Every paper size: one page of that size (pdfinfo), holding the title, the name line, the
  instructions, each row's letters in order and every word (pdftotext); on A4 the grid spans
  at least 80% of the printable width. The same command twice writes the same bytes.
- Every script (Latin, Cyrillic, Arabic, Devanagari, Chinese, and Latin and Chinese letters in
  one grid): the answer key's text reads back as the puzzle's rows.
- The answer key rendered to pixels (pdftoppm, a pixel a point): each cell covered by one word
  carries that word's colour, and no two words that touch share one.
- Large print sets no text under 18 points and refuses a grid too large for it; --hide-list,
  --font, clues after a tab (the sheet lists the clue, the key both) and the outlined key.
- A book: its page count, page numbers, contents and key labels, and the same bytes again.
- Titles: a long one shortened to three lines with an ellipsis (the page's, and a book's title
  page, contents, puzzle pages and key labels), with the grid below and nothing on standard
  error; a line break reads as a space, an emoji as itself.
- A PDF is not written to a terminal; the locale's paper size is the default.

Usage: check_print.py WORD_PUZZLE
Exit status: 0 passed, 1 failed, 77 skipped (poppler-utils missing)."""
import collections
import json
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

from checks import check, failures, letters_only, run, text_of

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "..", "examples")
MARGIN = 36  # points, on every side
PAPERS = {"a4": (595.28, 841.89), "letter": (612, 792), "a5": (419.53, 595.28),
          "6x9in": (432, 648), "8.5x11in": (612, 792)}
SCRIPTS = {"Latin": os.path.join(EXAMPLES, "fruit.txt"),
           "Cyrillic": os.path.join(EXAMPLES, "city_ru.txt"),
           "Arabic": os.path.join(HERE, "words", "arabic.txt"),
           "Devanagari": os.path.join(HERE, "words", "devanagari.txt"),
           "Chinese": os.path.join(HERE, "..", "browser", "fixtures", "chinese.txt"),
           # (rows of letters from two fonts, DejaVu and Noto CJK)
           "Latin and Chinese": os.path.join(HERE, "words", "latin_and_chinese.txt")}
STEPS = {"right": (0, 1), "left": (0, -1), "down": (1, 0), "up": (-1, 0),
         "down-right": (1, 1), "up-left": (-1, -1), "up-right": (-1, 1), "down-left": (1, -1)}

def puzzle_rows(puzzle_file):
    with open(puzzle_file, encoding="utf-8") as file:
        return [unicodedata.normalize("NFC", row) for row in file.read().split("\n\n")[0].split("\n")]


def check_paper(program, work, paper, size):
    pdf = os.path.join(work, f"sheet-{paper}.pdf")
    args = [program, "make", "--seed", "2026", "--pdf", "--paper", paper, "--title", "Fruit bowl",
            "--name-line", "-o", pdf, os.path.join(EXAMPLES, "fruit.txt")]
    run(*args)
    info = run("pdfinfo", pdf).decode()
    check(re.search(r"^Pages:\s+1$", info, re.M), f"{paper}: not one page:\n{info}")
    found = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    check(found and abs(float(found[1]) - size[0]) < 0.5 and abs(float(found[2]) - size[1]) < 0.5,
          f"{paper}: page size {found and found.groups()}, expected {size}")
    text = text_of(pdf, "-layout")
    for line in ["Fruit bowl", "Name:", "Date:",
                 "Words read across, down and diagonally, forwards and backwards."]:
        check(line in text, f"{paper}: '{line}' is not on the page")
    puzzle = os.path.join(work, "fruit.txt")
    run(program, "make", "--seed", "2026", "-o", puzzle, os.path.join(EXAMPLES, "fruit.txt"))
    check(rows_on_page(pdf, 13) == puzzle_rows(puzzle), f"{paper}: the rows do not read in order")
    with open(os.path.join(EXAMPLES, "fruit.txt"), encoding="utf-8") as words:
        for word in words.read().split():
            check(re.search(rf"\b{word}\b", text), f"{paper}: the word {word} is not listed")
    again = os.path.join(work, "again.pdf")
    run(*args[:-3], "-o", again, args[-1])
    with open(pdf, "rb") as first, open(again, "rb") as second:
        check(first.read() == second.read(), f"{paper}: the same command wrote other bytes")
    if paper == "a4":
        grid = grid_geometry(pdf, 13)
        printable = size[0] - 2 * MARGIN
        check(grid["cell"] * 13 >= 0.8 * printable,
              f"a4: the grid spans {grid['cell'] * 13:.0f} of {printable:.0f} points")


def words_with_boxes(pdf):
    """(text, x centre, y centre, height) of each word pdftotext finds, in points."""
    boxes = []
    pattern = r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>'
    for x0, y0, x1, y1, word in re.findall(pattern, text_of(pdf, "-bbox")):
        x0, y0, x1, y1 = map(float, (x0, y0, x1, y1))
        boxes.append((word, (x0 + x1) / 2, (y0 + y1) / 2, y1 - y0))
    return boxes


def commonest_height(boxes):
    """The boxes of the text of the commonest height: the grid's letters, or those of its main
    font (a grid of letters from two fonts has two heights)."""
    commonest = collections.Counter(round(height) for _, _, _, height in boxes).most_common(1)
    return [box for box in boxes if round(box[3]) == commonest[0][0]]


def grid_geometry(pdf, columns):
    """The grid's left, top and cell size, from the places of its letters."""
    letters = commonest_height(words_with_boxes(pdf))
    xs = [x for _, x, _, _ in letters]
    ys = [y for _, _, y, _ in letters]
    cell = (max(xs) - min(xs)) / (columns - 1)
    return {"left": min(xs) - cell / 2, "top": min(ys) - cell / 2, "cell": cell}


def rows_on_page(pdf, columns):
    """The rows of a square grid as they stand on the page: the text whose centres lie in the
    grid, by their places, left to right."""
    grid = grid_geometry(pdf, columns)
    rows = collections.defaultdict(list)
    for letter, x, y, _ in words_with_boxes(pdf):
        row, column = (y - grid["top"]) / grid["cell"], (x - grid["left"]) / grid["cell"]
        if 0 <= row < columns and 0 <= column < columns:
            rows[int(row)].append((x, letter))
    return [unicodedata.normalize("NFC", "".join(letter for _, letter in sorted(rows[row])))
            for row in sorted(rows)]


def check_script(program, work, script, words):
    puzzle = os.path.join(work, f"{script}.txt")
    pdf = os.path.join(work, f"{script}.pdf")
    run(program, "make", "--seed", "3", "-o", puzzle, words)
    run(program, "--pdf", "-o", pdf, puzzle)
    rows = puzzle_rows(puzzle)
    on_page = rows_on_page(pdf, len(rows))  # (a square grid)
    check(on_page == rows, f"{script}: the rows read back as {on_page}, not {rows}")


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(header[1]), int(header[2])
    return width, height, data[header.end():]


def word_cells(answers):
    """Each found word's cells (row, column), counted from 0, for its first place."""
    cells = {}
    for entry in answers["words"]:
        if entry["occurrences"]:
            place = entry["occurrences"][0]
            step = STEPS[place["direction"]]
            cells[entry["word"]] = [(place["row"] - 1 + k * step[0], place["column"] - 1 + k * step[1])
                                    for k in range(entry["letters"])]
    return cells


def check_key_colours(program, work):
    puzzle = os.path.join(work, "fruit.txt")
    pdf = os.path.join(work, "key.pdf")
    run(program, "--pdf", "-o", pdf, puzzle)
    answers = json.loads(run(program, "--json", puzzle))
    grid = grid_geometry(pdf, answers["columns"])
    run("pdftoppm", "-r", "72", "-singlefile", pdf, os.path.join(work, "key"))
    width, _, pixels = read_ppm(os.path.join(work, "key.ppm"))
    cells = word_cells(answers)
    covering = collections.Counter(cell for word in cells.values() for cell in word)

    def colour_at(row, column):
        """The commonest colour around the cell's centre, off its letter."""
        cx = grid["left"] + (column + 0.5) * grid["cell"]
        cy = grid["top"] + (row + 0.5) * grid["cell"]
        samples = collections.Counter()
        for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7),
                       (-0.7, -0.7)]:
            x, y = int(cx + dx * 0.33 * grid["cell"]), int(cy + dy * 0.33 * grid["cell"])
            offset = 3 * (y * width + x)
            samples[pixels[offset:offset + 3]] += 1
        return samples.most_common(1)[0][0]

    colours = {}
    for word, word_cells_ in cells.items():
        seen = {colour_at(*cell) for cell in word_cells_ if covering[cell] == 1}
        check(len(seen) == 1, f"key: {word} shows {len(seen)} colours on its own cells")
        check(b"\xff\xff\xff" not in seen, f"key: {word} is not coloured")
        colours[word] = seen.pop() if seen else None
    for a in cells:
        for b in cells:
            touching = any(abs(r1 - r2) <= 1 and abs(c1 - c2) <= 1
                           for r1, c1 in cells[a] for r2, c2 in cells[b])
            if a < b and touching:
                check(colours[a] != colours[b], f"key: {a} and {b} touch and share a colour")


def check_page_options(program, work):
    """Large print, a hidden list, another font, clues, and the key's styles."""
    fruit = os.path.join(EXAMPLES, "fruit.txt")
    puzzle = os.path.join(work, "fruit.txt")

    def page(name, *args):
        pdf = os.path.join(work, f"{name}.pdf")
        run(program, *args, "-o", pdf)
        return pdf

    large = page("large", "make", "--seed", "2026", "--pdf", "--large-print", fruit)
    sizes = {round(height / 1.163, 1) for _, _, _, height in words_with_boxes(large)}
    check(min(sizes) >= 18, f"large print: text of {min(sizes)} points")
    refused = subprocess.run([program, "make", "--seed", "1", "--side", "40", "--pdf",
                              "--large-print", "-o", os.path.join(work, "no.pdf"), fruit],
                             capture_output=True, check=False)
    check(refused.returncode == 1 and b"too large for large print on a4" in refused.stderr
          and not os.path.exists(os.path.join(work, "no.pdf")),
          f"a grid too large for large print: {refused.returncode} {refused.stderr}")
    hidden = text_of(page("hidden", "--pdf", "--hide-list", puzzle), "-layout")
    check("banana" not in hidden and "Words read" in hidden, "--hide-list: the list is there")
    fonts = run("pdffonts", page("font", "--pdf", "--font", "OpenDyslexic", puzzle)).decode()
    check("OpenDyslexic" in fonts, f"--font OpenDyslexic: the page's fonts are\n{fonts}")

    clues = os.path.join(work, "clues.txt")
    with open(clues, "w", encoding="utf-8") as file:
        file.write("cat\ta small pet that purrs\ndog\ttakes you for walks\nemu\n")
    sheet = text_of(page("clues", "make", "--seed", "4", "--pdf", clues), "-layout")
    check("a small pet that purrs" in sheet and not re.search(r"\bcat\b", sheet),
          f"clues: the sheet lists\n{sheet}")
    clued = os.path.join(work, "clued.txt")
    run(program, "make", "--seed", "4", "-o", clued, clues)
    key = text_of(page("clued-key", "--pdf", clued), "-layout")
    check("cat: a small pet that purrs" in key and "emu" in key, f"clues: the key lists\n{key}")

    outline = page("outline", "--pdf", "--key-style", "outline", puzzle)
    run("pdftoppm", "-r", "36", "-singlefile", outline, os.path.join(work, "outline"))
    _, _, pixels = read_ppm(os.path.join(work, "outline.ppm"))
    coloured = sum(1 for k in range(0, len(pixels), 3)
                   if max(pixels[k:k + 3]) - min(pixels[k:k + 3]) > 40)
    check(coloured == 0, f"--key-style outline: {coloured} pixels in colour")


def check_book(program, work):
    """A book of seven puzzles on A4: a title page, the contents, a puzzle a page and the keys
    six to a page; page numbers in order; the same manifest, the same bytes."""
    folder = os.path.join(work, "book")
    os.mkdir(folder)
    shutil.copy(os.path.join(EXAMPLES, "fruit.txt"), folder)
    shutil.copy(SCRIPTS["Cyrillic"], os.path.join(folder, "cities.txt"))
    puzzles = [{"title": f"Fruit {k}", "words": "fruit.txt"} for k in range(1, 7)]
    puzzles.append({"title": "Cities", "words": "cities.txt", "size": "14x10", "shape": "heart",
                    "seed": 7})
    manifest = os.path.join(folder, "book.json")
    with open(manifest, "w", encoding="utf-8") as file:
        json.dump({"title": "A book of puzzles", "seed": 42, "puzzles": puzzles}, file)
    book = os.path.join(work, "book.pdf")
    run(program, "book", "-o", book, manifest)
    info = run("pdfinfo", book).decode()
    pages = int(re.search(r"^Pages:\s+(\d+)$", info, re.M)[1])
    check(pages == 1 + 1 + 7 + 2, f"book: {pages} pages, expected 11 (title, contents, 7, 2 keys)")
    for number in range(2, pages + 1):
        text = text_of(book, "-f", str(number), "-l", str(number), "-layout").split()
        check(text and text[-1] == str(number), f"book: page {number} ends with {text[-1:]}")
    contents = text_of(book, "-f", "2", "-l", "2", "-layout")
    for title, page in [("Fruit 1", 3), ("Cities", 9), ("Answers", 10)]:
        check(re.search(rf"{title}\s+{page}\b", contents), f"book: contents lack {title} {page}")
    keys = text_of(book, "-f", "10", "-l", "11", "-layout")
    check(re.search(r"Fruit 1, page 3, seed \d+", keys) and "Cities, page 9, seed 7" in keys,
          f"book: key labels\n{keys}")
    again = os.path.join(work, "again.pdf")
    run(program, "book", "-o", again, manifest)
    with open(book, "rb") as first, open(again, "rb") as second:
        check(first.read() == second.read(), "book: the same manifest wrote other bytes")
    title_page = " ".join(text_of(book, "-f", "1", "-l", "1").split())
    check("7 word-search puzzles, with their answers" in title_page,
          f"book: title page\n{title_page}")
    one = os.path.join(folder, "one.json")
    with open(one, "w", encoding="utf-8") as file:
        json.dump({"title": "One puzzle", "puzzles": puzzles[:1]}, file)
    run(program, "book", "-o", again, one)
    title_page = " ".join(text_of(again, "-f", "1", "-l", "1").split())
    check("1 word-search puzzle, with its answers" in title_page,
          f"book of one puzzle: title page\n{title_page}")
    for quiet, expected in [([], b"made 7 of 7 puzzles"), (["--quiet"], b"")]:
        shown = on_terminal(program, "book", *quiet, "-o", again, manifest)
        check(expected in shown and (expected or shown == b""),
              f"book {quiet}: the terminal shows {shown!r}")


def header_lines(text):
    """The lines of a page's text above its instructions: the title's."""
    lines = [line.strip() for line in text.split("\n")]
    ends = [k for k, line in enumerate(lines) if line.startswith(("Words read", "Find the words"))]
    return [line for line in lines[:ends[0] if ends else 0] if line]


def check_titles(program, work):
    """A title too long for the page is shortened to three lines ending in an ellipsis, under
    which the grid still stands, with nothing on standard error; a book's long titles too. A line
    break in a title reads as a space, and an emoji reads back as itself."""
    puzzle = os.path.join(work, "fruit.txt")
    rows = puzzle_rows(puzzle)
    for name, title in [("words", " ".join(["Title"] * 160)), ("letters", "W" * 800)]:
        pdf = os.path.join(work, f"title-{name}.pdf")
        made = subprocess.run([program, "--pdf", "--title", title, "-o", pdf, puzzle],
                              capture_output=True, check=False)
        check(made.returncode == 0 and made.stderr == b"",
              f"title of {name}: {made.returncode} {made.stderr[:300]}")
        text = text_of(pdf, "-f", "1", "-l", "1")
        shown = header_lines(text)
        check(1 <= len(shown) <= 3 and shown[-1].endswith("\u2026"),
              f"title of {name}: the header reads {shown}")
        check(rows_on_page(pdf, len(rows)) == rows, f"title of {name}: the grid is not on page 1")
        png = os.path.join(work, f"title-{name}.png")
        made = subprocess.run([program, "--png", "--title", title, "-o", png, puzzle],
                              capture_output=True, check=False)
        with open(png, "rb") as file:
            height = int.from_bytes(file.read(24)[20:24], "big")  # (IHDR's height)
        check(made.returncode == 0 and made.stderr == b"" and height == int(841.89 * 150 / 72),
              f"PNG title of {name}: {made.returncode} {made.stderr[:300]}, {height} pixels tall")

    pdf = os.path.join(work, "title-break.pdf")
    run(program, "--pdf", "--title", "Two\nlines\r\nthree\ttabs", "-o", pdf, puzzle)
    text = text_of(pdf)
    check("Two lines three tabs" in text and "\ufffd" not in text,
          f"a title with line breaks reads {text[:80]!r}")
    check("\ufffd" not in run("pdfinfo", pdf).decode(), "the PDF's title holds U+FFFD")
    run(program, "--pdf", "--title", "Fruit \U0001F34E bowl", "-o", pdf, puzzle)
    check("Fruit \U0001F34E bowl" in text_of(pdf), "an emoji in a title does not read back")

    folder = os.path.join(work, "long-book")
    os.mkdir(folder)
    shutil.copy(os.path.join(EXAMPLES, "fruit.txt"), folder)
    long_title = " ".join(["Orchard"] * 1250)  # (10,000 characters)
    manifest = os.path.join(folder, "book.json")
    with open(manifest, "w", encoding="utf-8") as file:
        json.dump({"title": long_title, "puzzles": [{"title": long_title, "words": "fruit.txt",
                                                     "seed": 5}]}, file)
    book = os.path.join(work, "long-book.pdf")
    made = subprocess.run([program, "book", "-o", book, manifest], capture_output=True, check=False)
    check(made.returncode == 0 and made.stderr == b"",
          f"a book of long titles: {made.returncode} {made.stderr[:300]}")
    pages = [text_of(book, "-f", str(k), "-l", str(k), "-layout") for k in range(1, 5)]
    check(pages[0].count("Orchard") < 60 and "\u2026" in pages[0],
          f"book: the title page reads {pages[0][:200]!r}")
    check(re.search(r"Orchard\u2026\s+3\b", pages[1]) and len(pages[1].split("\n")) < 10,
          f"book: the contents read {pages[1]!r}")
    check(len(header_lines(pages[2])) <= 3, f"book: the puzzle's title reads {pages[2][:300]!r}")
    check(re.search(r"\u2026.*page 3, seed 5", pages[3]), f"book: the key's label {pages[3]!r}")


def on_terminal(*args):
    """What a command writes on a terminal (its standard error is one)."""
    controller, terminal = pty.openpty()
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=terminal, check=False)
    os.close(terminal)
    shown = b""
    try:
        while chunk := os.read(controller, 4096):
            shown += chunk
    except OSError:  # (the terminal closed)
        pass
    os.close(controller)
    return shown


def check_terminal_and_locale(program, work):
    puzzle = os.path.join(work, "fruit.txt")
    controller, terminal = pty.openpty()
    result = subprocess.run([program, "--pdf", puzzle], stdout=terminal, stderr=subprocess.PIPE,
                            check=False)
    os.close(terminal)
    os.close(controller)
    check(result.returncode == 1 and result.stderr ==
          b"word_puzzle: a pdf is not written to a terminal; write it to a file with -o FILE\n",
          f"a PDF to a terminal: {result.returncode} {result.stderr}")
    if shutil.which("localedef") is None:
        print("the locale's paper size is not checked: localedef not found (Debian: locales)")
        return
    locales = os.path.join(work, "locales")
    os.mkdir(locales)
    made = subprocess.run(["localedef", "-i", "en_US", "-f", "UTF-8",
                           os.path.join(locales, "en_US.UTF-8")], capture_output=True, check=False)
    if not os.path.isdir(os.path.join(locales, "en_US.UTF-8")):
        print(f"the locale's paper size is not checked: localedef failed: {made.stderr}")
        return
    pdf = os.path.join(work, "letter.pdf")
    run(program, "--pdf", "-o", pdf, puzzle,
        env=dict(os.environ, LOCPATH=locales, LC_ALL="", LC_PAPER="en_US.UTF-8"))
    check("612 x 792 pts" in run("pdfinfo", pdf).decode(), "a US locale does not print on letter")


def main():
    program = sys.argv[1]
    missing = [tool for tool in ("pdfinfo", "pdftotext", "pdftoppm") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not found (Debian: apt-get install poppler-utils)")
        return 77
    with tempfile.TemporaryDirectory(dir=os.environ.get("TMPDIR")) as work:
        for paper, size in PAPERS.items():
            check_paper(program, work, paper, size)
        for script, words in SCRIPTS.items():
            check_script(program, work, script, words)
        check_key_colours(program, work)
        check_page_options(program, work)
        check_book(program, work)
        check_titles(program, work)
        check_terminal_and_locale(program, work)
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
