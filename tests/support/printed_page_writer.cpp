// A puzzle file's printed sheet, answer key or book in a language, as PDF, through the
// library's public interface, for the printed pages' language checks (word_puzzle has no
// option for the language yet).
//
//   printed_page_writer PUZZLE LANGUAGE sheet|key|book > page.pdf
//
// The sheet has the name line; the book holds the puzzle twice, as "First" (seed 7) and
// "Second" (seed 8), under the title "Puzzles".
#include "labkit/wordsearch.h"
#include "labkit/wordsearch_print.h"

#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

using namespace labkit::wordsearch;

Result<std::string> printedPages(const Puzzle &puzzle, std::string_view what,
                                 const RenderOptions &options) {
  const Solution solution = solve(puzzle);
  if (what == "sheet") {
    return renderSheet(puzzle, solution, Format::kPdf, options);
  }
  if (what == "key") {
    return renderAnswers(puzzle, solution, Format::kPdf, options);
  }
  return printedBook("Puzzles", {{"First", puzzle, solution, 7}, {"Second", puzzle, solution, 8}},
                     options);
}

} // namespace

int main(int argc, char **argv) {
  const std::string_view what = argc == 4 ? argv[3] : "";
  if (what != "sheet" && what != "key" && what != "book") {
    std::cerr << "Usage: printed_page_writer PUZZLE LANGUAGE sheet|key|book\n";
    return 1;
  }
  std::FILE *file = std::fopen(argv[1], "r");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const Result<Puzzle> puzzle = readPuzzle(file, argv[1]);
  std::fclose(file);
  if (!puzzle) {
    std::cerr << "printed_page_writer: " << puzzle.error().message << "\n";
    return 1;
  }
  RenderOptions options;
  options.language = argv[2];
  options.nameLine = true;
  const Result<std::string> pages = printedPages(*puzzle, what, options);
  if (!pages) {
    std::cerr << "printed_page_writer: " << pages.error().message << "\n";
    return 1;
  }
  std::cout << *pages;
  return std::cout.flush() ? 0 : 1;
}
