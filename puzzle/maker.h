// Making a word-search puzzle from a list of words: every word placed so that it occurs
// exactly once, the rest filled with letters that spell no listed word, and the result
// proved by the solver.
#ifndef LABKIT_PUZZLE_MAKER_H
#define LABKIT_PUZZLE_MAKER_H

#include "puzzle_reader.h"

#include <cstdint>
#include <string>

// The directions words are placed in.
enum class Placement {
  kAll,      // all eight
  kStraight, // right and down
  kForward,  // right, down, down-right and up-right
};

struct MakeOptions {
  int side = 0; // 0: the smallest side that fits the words comfortably
  uint64_t seed = 0;
  Placement placement = Placement::kAll;
};

// Makes a puzzle of the words of list (named name in messages): its rows in upper case, its
// words as given. The same words and options make the same puzzle on every machine. On
// failure returns false and sets *error to one line saying why (naming name and the word's
// line where a word is at fault). Throws std::bad_alloc when memory runs out.
bool makePuzzle(const WordList &list, const std::string &name, const MakeOptions &options,
                Puzzle *puzzle, std::string *error);

#endif
