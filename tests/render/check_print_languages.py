#!/usr/bin/env python3
"""Checks the printed pages in other languages as a reader does, with poppler-utils.

- For each language of a table: the sheet (with its name line), an answer key that misses a
  word, and a book's title page, contents and answer page read back (pdftotext) with the
  language's texts, as its catalogue translates them (compiled by msgfmt and read by Python's
  gettext), and with none of the English texts.
- Right to left: on an Arabic sheet the word list's columns run right to left, its first word
  rightmost in the top row, and the title and instructions end at the right margin; an Arabic
  book's gutter is on the right of odd pages. French, for contrast, runs left to right.
- Chinese, Japanese and Korean pages embed their language's face of Noto Sans CJK and none of
  the other three (pdffonts).

Usage: check_print_languages.py WORD_PUZZLE PRINTED_PAGE_WRITER I18N_FOLDER
Exit status: 0 passed, 1 failed, 77 skipped (poppler-utils, msgfmt or Noto Sans CJK missing)."""
import collections
import gettext
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from checks import check, failures, letters_only, run, text_of

HERE = os.path.dirname(os.path.abspath(__file__))
FRUIT = os.path.join(HERE, "..", "..", "examples", "fruit.txt")
A4_WIDTH, MARGIN, GUTTER = 595.28, 36, 18
MISSING_WORD = "walnut"  # listed, but in no puzzle of the fruit words
LANGUAGES = ["fr", "de", "ar", "ru", "zh-Hans", "ja"]
# The English texts that no page in another language may show.
ENGLISH = [r"Word search", r"Name:", r"Date:", r"Words read", r"Find the words", r"\bAnswers",
           r"\bContents\b", r"\bpage\b", r"\bseed\b", r"word-search", r"not in the grid"]
CJK_FACES = {"zh-Hans": "CJKsc", "zh-Hant": "CJKtc", "ja": "CJKjp", "ko": "CJKkr"}

def shows(page, text):
    """Whether the text of a page (pdftotext's) holds the text: its letters in order, or for
    text of a right-to-left script, whose ligatures pdftotext reads back out of order (lam-alef
    as alef-lam), all its letters in one block of the page."""
    if letters_only(text) in letters_only(page):
        return True
    if not re.search(r"[\u0590-\u08ff]", text):
        return False
    letters = collections.Counter(letters_only(text))
    return any(letters <= collections.Counter(letters_only(block)) for block in page.split("\n\n"))


class Pages:
    """The printed pages of one puzzle in one language, written once each."""

    def __init__(self, writer, puzzle, work, language):
        self.writer, self.puzzle, self.work, self.language = writer, puzzle, work, language

    def pdf(self, what):
        path = os.path.join(self.work, f"{self.language}-{what}.pdf")
        if not os.path.exists(path):
            with open(path, "wb") as out:
                out.write(run(self.writer, self.puzzle, self.language, what))
        return path


def words_with_boxes(pdf, page):
    """(text, xMin, yMin, xMax) of each word pdftotext finds on a page, in points."""
    pattern = r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>'
    return [(word, float(x0), float(y0), float(x1)) for x0, y0, x1, word in
            re.findall(pattern, text_of(pdf, "-bbox", "-f", str(page), "-l", str(page)))]


def catalogue(i18n, language, work):
    """The language's translations, from its .po compiled by msgfmt."""
    mo = os.path.join(work, f"{language}.mo")
    run("msgfmt", "-o", mo, os.path.join(i18n, language.replace("-", "_") + ".po"))
    with open(mo, "rb") as file:
        return gettext.GNUTranslations(file)


def expected_texts(texts):
    """Each printed page's texts in the language, as the catalogue translates them: the book
    prints the puzzle as "First" (page 3, seed 7) and "Second" (page 4, seed 8), its answers on
    page 5."""
    return {
        "sheet": [texts.gettext("Word search"), texts.gettext("Name:"), texts.gettext("Date:"),
                  texts.gettext("Words read across, down and diagonally, forwards and backwards.")],
        "key": [texts.gettext("Answers: {title}").format(title=texts.gettext("Word search")),
                texts.gettext("{word} (not in the grid)").format(word=MISSING_WORD)],
        "book": [texts.ngettext("{count} word-search puzzle, with its answers",
                                "{count} word-search puzzles, with their answers", 2).format(count=2),
                 texts.gettext("Contents"), texts.gettext("Answers"),
                 "First" + texts.gettext(", page {page}, seed {seed}").format(page=3, seed=7),
                 "Second" + texts.gettext(", page {page}, seed {seed}").format(page=4, seed=8)],
    }


def check_texts(pages, texts):
    expected_texts_of = expected_texts(texts)
    translated = " ".join(text for texts in expected_texts_of.values() for text in texts)
    # (Not a word the language shares with English, as French does "page".)
    english_only = [english for english in ENGLISH if not re.search(english, translated)]
    for what, expected in expected_texts_of.items():
        shown = text_of(pages.pdf(what))
        for text in expected:
            check(shows(shown, text),
                  f"{pages.language} {what}: '{text}' is not on the page:\n{shown}")
        for english in english_only:
            check(not re.search(english, shown),
                  f"{pages.language} {what}: the English '{english}' is on the page:\n{shown}")


def list_columns(pdf, words, right_to_left):
    """The word list's columns as they stand from left to right, each its words top down (its
    words aligned on the side lines start from)."""
    columns = collections.defaultdict(list)
    for word, x0, y0, x1 in words_with_boxes(pdf, 1):
        if word in words:
            columns[round((x1 if right_to_left else x0) / 10)].append((y0, word))
    return [[word for _, word in sorted(columns[x])] for x in sorted(columns)]


def check_direction(pages, words, right_to_left):
    """The list's columns, first to last, run from the side lines start from; the title and
    instructions start there too; a book's odd page has its gutter on the binding side."""
    language = pages.language
    columns = list_columns(pages.pdf("sheet"), words, right_to_left)
    in_order = [word for column in (columns[::-1] if right_to_left else columns) for word in column]
    check(in_order == sorted(words),
          f"{language}: the list's columns {columns} do not run "
          f"{'right to left' if right_to_left else 'left to right'}")
    check(len(columns) > 1, f"{language}: the list is one column, so its direction is not seen")
    lines = collections.defaultdict(list)
    for word, x0, y0, x1 in words_with_boxes(pages.pdf("sheet"), 1):
        lines[round(y0)].append((x0, x1))
    for y in sorted(lines)[:2]:  # (the title, then the name line)
        left, right = min(x0 for x0, _ in lines[y]), max(x1 for _, x1 in lines[y])
        edge = A4_WIDTH - MARGIN - right if right_to_left else left - MARGIN
        check(abs(edge) < 3, f"{language}: the line at {y} points spans {left:.0f} to {right:.0f}")
    top = min(y0 for _, _, y0, _ in words_with_boxes(pages.pdf("book"), 3))
    title = [(x0, x1) for _, x0, y0, x1 in words_with_boxes(pages.pdf("book"), 3) if y0 == top]
    left, right = min(x0 for x0, _ in title), max(x1 for _, x1 in title)
    edge = A4_WIDTH - MARGIN - GUTTER - right if right_to_left else left - MARGIN - GUTTER
    check(abs(edge) < 3, f"{language}: page 3's title spans {left:.0f} to {right:.0f}, "
                         f"expected the gutter on the {'right' if right_to_left else 'left'}")


def check_faces(pages):
    fonts = run("pdffonts", pages.pdf("sheet")).decode()
    for language, face in CJK_FACES.items():
        wanted = language == pages.language
        check((face in fonts) == wanted,
              f"{pages.language}: Noto Sans {face} is {'missing' if wanted else 'used'}:\n{fonts}")


def check_book_languages(program, i18n, work):
    """A book's manifest names the book's language and one puzzle's own: that puzzle's page
    is in its language, the rest of the book in the book's."""
    with open(os.path.join(work, "book.json"), "w", encoding="utf-8") as manifest:
        json.dump({"lang": "fr", "seed": 3, "puzzles": [
            {"title": "Un", "words": FRUIT},
            {"title": "Zwei", "words": FRUIT, "lang": "de"}]}, manifest)
    book = os.path.join(work, "languages-book.pdf")
    run(program, "book", "--quiet", "-o", book, os.path.join(work, "book.json"))
    french, german = catalogue(i18n, "fr", work), catalogue(i18n, "de", work)
    sentence = "Words read across, down and diagonally, forwards and backwards."
    pages = [text_of(book, "-f", str(page), "-l", str(page)) for page in (1, 2, 3)]
    check(shows(pages[0], french.gettext("Contents")), f"book contents not in French:\n{pages[0]}")
    for page, texts, title in ((pages[1], french, "Un"), (pages[2], german, "Zwei")):
        check(shows(page, title) and shows(page, texts.gettext(sentence)),
              f"puzzle '{title}' is not in its language:\n{page}")


def main(program, writer, i18n):
    missing = [tool for tool in ("pdftotext", "pdffonts", "msgfmt") if not shutil.which(tool)]
    if missing:
        print(f"SKIP: {', '.join(missing)} not found (Debian: apt-get install poppler-utils "
              "gettext)")
        return 77
    if b"Noto Sans CJK" not in subprocess.run(["fc-list"], capture_output=True).stdout:
        print("SKIP: Noto Sans CJK not found (Debian: apt-get install fonts-noto-cjk)")
        return 77
    with tempfile.TemporaryDirectory() as work:
        puzzle = os.path.join(work, "fruit.txt")
        run(program, "make", "--seed", "2026", "-o", puzzle, FRUIT)
        with open(puzzle, "a", encoding="utf-8") as file:
            file.write(MISSING_WORD + "\n")
        with open(FRUIT, encoding="utf-8") as file:
            words = file.read().split()
        for language in LANGUAGES:
            check_texts(Pages(writer, puzzle, work, language), catalogue(i18n, language, work))
        for language, right_to_left in (("fr", False), ("ar", True), ("he", True)):
            check_direction(Pages(writer, puzzle, work, language), words + [MISSING_WORD],
                            right_to_left)
        for language in list(CJK_FACES) + ["en"]:
            check_faces(Pages(writer, puzzle, work, language))
        check_book_languages(program, i18n, work)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
