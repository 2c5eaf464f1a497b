// The solver's results as JSON, for tools.
#ifndef LABKIT_PUZZLE_RENDER_JSON_H
#define LABKIT_PUZZLE_RENDER_JSON_H

#include "solver.h"

#include <string>

// {"side": N, "words": [{"word": "...", "occurrences": [{"row": R, "column": C,
// "direction": "right"}, ...]}, ...]}: rows and columns counted from 1, as in the text output,
// words in input order as given (bytes that are not UTF-8 replaced by U+FFFD).
std::string resultsJson(const Puzzle &puzzle, const WordPlaces &places);

#endif
