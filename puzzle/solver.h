// Solving a word-search puzzle with the grid search module.
#ifndef LABKIT_PUZZLE_SOLVER_H
#define LABKIT_PUZZLE_SOLVER_H

#include "puzzle2D.h"
#include "puzzle_reader.h"

#include <string>
#include <vector>

// Two places are equal when cell and direction are.
inline bool operator==(const Found &a, const Found &b) {
  return a.row == b.row && a.col == b.col && a.dir == b.dir;
}

// One step in a direction: rows down and columns right, each -1, 0 or 1.
struct GridStep {
  int rows, cols;
};

// The step of a direction code of the grid search, 1 to 8.
GridStep directionStep(int32_t dir);

// The direction codes of the grid search, 1 to 8, in words: "right", "left", "down", "up",
// "down-right", "up-left", "up-right", "down-left".
const char *directionName(int32_t dir);

// The same cells read the other way: from the last of the length letters, in the opposite
// direction.
Found reversedPlace(const Found &place, size_t length);

// True when word (lower case) reads from the record's cell in its direction inside the
// lower-case grid. The search decides matches by hash alone; this is the letter check.
bool occursAt(const std::vector<std::string> &letters, const std::string &word,
              const Found &record);

// For each word of a puzzle, in order, the places where it reads.
using WordPlaces = std::vector<std::vector<Found>>;

// For each word of the puzzle, in order, every place where it reads: one record per cell of
// its first letter and direction, ordered by row, then column, then direction code. A
// one-letter word reads once per cell that holds it, with direction 1 (right). Letters match
// without regard to case; a word with anything but letters is found nowhere.
WordPlaces solvePuzzle(const Puzzle &puzzle);

#endif
