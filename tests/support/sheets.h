// The puzzle that makePuzzle makes, without its solution, and the sheet of a puzzle that the
// test has not solved: for the tests that look at the grid alone.
#ifndef LABKIT_TESTS_SHEETS_H
#define LABKIT_TESTS_SHEETS_H

#include "labkit/wordsearch.h"

#include <string>

namespace labkit::wordsearch {

inline Result<Puzzle> puzzleMade(const WordList &words, const MakeOptions &options,
                                 const std::string &name = "words") {
  Result<MadePuzzle> made = makePuzzle(words, options, name);
  if (!made) {
    return made.error();
  }
  return std::move(made->puzzle);
}

inline Result<std::string> sheetOf(const Puzzle &puzzle, Format format,
                                   const RenderOptions &options = {}) {
  return renderSheet(puzzle, solve(puzzle, options.matching), format, options);
}

} // namespace labkit::wordsearch

#endif
