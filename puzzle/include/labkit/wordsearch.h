// labkit word search: read, solve, make and render word-search puzzles, and print books of
// them. This header is the whole library: the stages' own headers (model, solve, make,
// render, print), the table of output formats that joins the writers of render and print,
// and books.
//
// Every function reports bad input as a value: a Result holds either what was asked for or an
// Error, one line that names the input and, where there is one, its line ("words.txt:3: ' '
// in a word is not a letter"). Nothing here prints, exits or keeps state between calls.
// Running out of memory throws std::bad_alloc; only the model's Grid and Places, and
// Result::value() throw otherwise, as they say, for what a caller hands them directly. Link with
// labkit::wordsearch (CMake) or `pkg-config --libs labkit-wordsearch`.
#ifndef LABKIT_WORDSEARCH_H
#define LABKIT_WORDSEARCH_H

#include "wordsearch_i18n.h"
#include "wordsearch_make.h"
#include "wordsearch_model.h"
#include "wordsearch_print.h"
#include "wordsearch_render.h"
#include "wordsearch_solve.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace labkit::wordsearch {

// --- formats ----------------------------------------------------------------------------------

// What a format can write.
struct FormatInfo {
  Format format;
  std::string_view name; // "text", "svg", ...
  bool binary;           // bytes that are not text (never for a terminal)
  bool hasSheet;         // writes a puzzle sheet (renderSheet)
  bool hasAudit;         // writes an audit's report (renderAudit)
  bool hasPageTexts;     // writes texts for people (titles, instructions, buttons), in the
                         // page language (RenderOptions::language)
  std::string_view what; // what it writes, for a help text
};

// Every format, plain text first. Each writes the answers of a solved puzzle (renderAnswers).
std::span<const FormatInfo> formats();

// The row of a format, or nullptr for a Format value that names none.
const FormatInfo *formatInfo(Format format);

// The format of that name ("text", "svg", "html", "json", "ipuz", "play", "pdf", "png"), if any.
std::optional<Format> formatNamed(std::string_view name);

// The answer key of a solved puzzle in a format, whole; an Error where streamAnswers gives one.
Result<std::string> renderAnswers(const Puzzle &puzzle, const Solution &solution, Format format,
                                  const RenderOptions &options = {});

// renderAnswers' output handed to sink in pieces as it is written, so that the answers of a
// large puzzle are never held whole as text: true when the sink took every piece, false when it
// refused one. An Error (and nothing handed to sink) for a Format value that names no format,
// for a solution with a place that does not read in the puzzle's grid (another puzzle's), or
// for a printed page that cannot be drawn: an unknown paper or font, letters too small to read
// (under 3 points, or large print's 18), more pages than a PNG picture holds.
Result<bool> streamAnswers(const Puzzle &puzzle, const Solution &solution, Format format,
                           const ByteSink &sink, const RenderOptions &options = {});

// The puzzle for people to solve, with its solution (which the play page and the ipuz carry,
// and from which the printed sheet names the directions its words read in); an Error for a Format
// value of no format or one that has no sheet (JSON), or for a printed page that cannot be drawn
// (as streamAnswers says).
Result<std::string> renderSheet(const Puzzle &puzzle, const Solution &solution, Format format,
                                const RenderOptions &options = {});

// An audit's report: text (a line per word, per avoided word spelled, the leftover letters and
// a verdict) or JSON; an Error for the picture formats and a Format value of no format.
Result<std::string> renderAudit(const Audit &audit, Format format);

// --- books ------------------------------------------------------------------------------------

// A puzzle that a book asks for: its title, its words and how to make it.
struct BookEntry {
  std::string title;
  std::string wordsName; // names the word list in errors
  WordList words;
  MakeOptions options;
  std::string language; // its pages' language, if the manifest names one; "": the book's
};

// What a book's manifest asks for: the book's title, its paper and language if it names them,
// its puzzles.
struct Book {
  std::string title;
  std::optional<std::string> paper;
  std::optional<std::string> language;
  std::vector<BookEntry> entries;
};

// Reads a book's manifest, a JSON object {"title", "seed", "paper", "lang", "puzzles":
// [{"title", "words", "size", "shape", "directions", "seed", "lang"}, ...]}, and the word lists
// and mask files it names (a relative name in the manifest's folder). Each puzzle is made with
// `defaults` but what it sets ("lang" sets the letters' rules as well as the pages'
// language); a puzzle without a seed takes the book's draw for its place. An Error, naming the
// manifest and the puzzle, for a file that cannot be read, a key unknown or of the wrong type,
// a wrong size, shape, directions, language or paper, or no puzzles.
Result<Book> readBook(const std::string &manifestPath, const MakeOptions &defaults);

// Makes every puzzle of the book, on every core, calling puzzleMade (from any thread, one call
// at a time) as each is done; the first puzzle that cannot be made, in the book's order, is the
// Error ("puzzle 3: ...").
Result<std::vector<BookPuzzle>> makeBook(const Book &book,
                                         const std::function<void()> &puzzleMade = {});

} // namespace labkit::wordsearch

#endif
