// Solving a word-search puzzle with the grid search module.
#ifndef LABKIT_PUZZLE_SOLVER_H
#define LABKIT_PUZZLE_SOLVER_H

#include "puzzle2D.h"
#include "puzzle_reader.h"

#include <string>
#include <vector>

// One step in a direction: rows down and columns right, each -1, 0 or 1.
struct GridStep {
  int rows, cols;
};

// The step of a direction code of the grid search, 1 to 8.
GridStep directionStep(int32_t dir);

// The direction codes of the grid search, 1 to 8, in words: "right", "left", "down", "up",
// "down-right", "up-left", "up-right", "down-left".
const char *directionName(int32_t dir);

// True when word (lower case) reads from the record's cell in its direction inside the
// lower-case grid. The search decides matches by hash alone; this is the letter check.
bool occursAt(const std::vector<std::string> &letters, const std::string &word,
              const Found &record);

// For each word of the puzzle, in order, where it occurs: one record per direction it reads
// in (the last occurrence in row-major order of its first letter), in direction order, and
// for a one-letter word a single record. Letters match without regard to case.
std::vector<std::vector<Found>> solvePuzzle(const Puzzle &puzzle);

#endif
