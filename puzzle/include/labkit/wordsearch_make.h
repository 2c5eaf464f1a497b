// Making puzzles: the words placed once each, proved by the solver, in a grid of a size, shape
// and fill of the caller's choosing.
#ifndef LABKIT_WORDSEARCH_MAKE_H
#define LABKIT_WORDSEARCH_MAKE_H

#include "wordsearch_model.h"

#include <cstdint>
#include <optional>
#include <string>

namespace labkit::wordsearch {

// How to make a puzzle; the defaults make a square grid of every direction, in upper case.
struct MakeOptions {
  int side = 0;      // the rows (and columns); 0: the smallest that the words fill at most half of
  int columns = 0;   // 0: as many as the rows
  std::string shape; // a built-in shape (shapeNames) cut out of the grid; "": none
  Mask mask;         // the cells to fill, which fix the size; empty: every cell
  uint64_t seed = 0;
  DirectionSet directions = directionSets().front(); // all eight
  LetterCase letterCase = LetterCase::kUpper;
  std::string fill; // the fill letters; "": the words' own, as often as they occur in them
  Matching matching;
  // The grid's letters without their accents (unaccented), the words keeping theirs; the
  // puzzle is then made, and its solution found, ignoring accents.
  bool gridWithoutAccents = false;
  // Words that no reading of the grid may spell (but the list's own). None given: the
  // library's own list (defaultAvoidList), as the command line has it; an empty list: none.
  std::optional<WordList> avoid;
  std::string message; // spelled by the first cells that no word takes, in reading order
};

// A puzzle made, and where each of its words reads: the solution that the maker proved it
// with (found with the options' matching), for the sheets and keys to draw without solving
// the puzzle again.
struct MadePuzzle {
  Puzzle puzzle;
  Solution solution;
};

// A puzzle of the words in which every word occurs exactly once (proved by the solver, with
// options.matching) and the fill letters spell no listed word; no word crosses a hole. The
// grid is in options.letterCase, the words as given. The same words, options and seed make
// the same puzzle on every machine. `name` names the list in errors. An Error for options
// that frame no grid (a side or columns outside 0 to kMaxSide, a mask of more rows or columns
// or of rows of different lengths, no direction or one cast from a number, an unknown shape),
// for words, fill letters or a message of anything but letters, and for words that no try
// placed (the Error's sizeThatWorks and otherFillMightWork say what might).
Result<MadePuzzle> makePuzzle(const WordList &words, const MakeOptions &options,
                              const std::string &name = "words");

// Sets the options' shape: a built-in shape (shapeNames) by its name, otherwise the mask in the
// file of that name (readMaskFile); an Error for a file that cannot be read or is no mask, or
// for a name that is neither a shape nor a file name.
std::optional<Error> applyShape(const std::string &shapeOrMaskFile, MakeOptions *options);

} // namespace labkit::wordsearch

#endif
