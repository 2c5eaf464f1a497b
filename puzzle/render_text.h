// Plain-text output: the solver's answers and solved grid, and a puzzle as word_puzzle reads it.
#ifndef LABKIT_PUZZLE_RENDER_TEXT_H
#define LABKIT_PUZZLE_RENDER_TEXT_H

#include "solver.h"

#include <cstdio>

// For each word, "word: row R, column C, DIRECTION; ..." or "word: not found"; then an empty
// line and the grid: with highlight (for a terminal) every letter, the found ones in bold
// green; otherwise only the found letters, dots elsewhere.
void writeSolutionText(std::FILE *out, const Puzzle &puzzle, const WordPlaces &places,
                       bool highlight);

// The grid's rows, an empty line, and the words, one per line.
void writePuzzleText(std::FILE *out, const Puzzle &puzzle);

#endif
