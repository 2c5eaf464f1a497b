// Printing: the puzzle sheet and the answer key laid out on a paper size and drawn by cairo,
// with Pango shaping the text of every script, as PDF or PNG; and books of puzzles as one PDF.
#ifndef LABKIT_WORDSEARCH_PRINT_H
#define LABKIT_WORDSEARCH_PRINT_H

#include "wordsearch_render.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace labkit::wordsearch {

// A paper size, in points (1/72 inch).
struct Paper {
  std::string_view name;
  double width, height;
};

// Every paper size, A4 first.
std::span<const Paper> papers();

// The paper of that name, or nullptr.
const Paper *paperNamed(std::string_view name);

// True when Pango finds a font family of that name (letter case aside) on this machine.
bool isInstalledFont(std::string_view family);

// Why the puzzle cannot be printed as the options ask: an unknown paper or font ("unknown paper
// 'b5' (expected a4, ...)", "unknown font 'X'"); its letters would be too small to read, or
// smaller than large print's ("the grid of 600 x 600 cells is too large to print on a4 (its
// letters would be smaller than 3 points; a4 shows at most 104 x 142 cells)"); or nothing.
// Measured under the shortest header: printedSheet and printedKey measure their own.
std::optional<std::string> printProblem(const Puzzle &puzzle, const RenderOptions &options);

// A puzzle of a book, made and solved, under its title; the seed it was made with, if any,
// labels its answer key, so that the puzzle can be made again.
struct BookPuzzle {
  std::string title;
  Puzzle puzzle;
  Solution solution;
  std::optional<uint64_t> seed = std::nullopt;
  std::string language = {}; // the language of its page's texts; "": the book's
};

// A book as one PDF on options.paper: a title page (when `title` is not empty), the contents,
// each puzzle on a page of its own (more where its list is long) with the page number at the
// foot, and the answer keys at the back, six to a page (four on A5 and 6x9in), each labelled
// with its puzzle's title, page and seed. A gutter on the binding side: left of odd pages, right of
// even ones. No date inside: the same puzzles print the same bytes. An Error for an unknown paper
// or font, and, naming the puzzle, for one that printedSheet or printedKey would refuse.
Result<std::string> printedBook(const std::string &title, const std::vector<BookPuzzle> &puzzles,
                                const RenderOptions &options);

// The book of printedBook, handed to sink page by page rather than held whole: true when the
// sink took it all, false when the sink refused bytes, an Error when cairo could not draw it
// (the PDF is then incomplete).
Result<bool> printBook(const std::string &title, const std::vector<BookPuzzle> &puzzles,
                       const RenderOptions &options, const ByteSink &sink);

} // namespace labkit::wordsearch

#endif
