// The solver's results as JSON, for tools.
#ifndef LABKIT_WORDSEARCH_RENDER_JSON_H
#define LABKIT_WORDSEARCH_RENDER_JSON_H

#include "labkit/wordsearch.h"

#include <string>

namespace labkit::wordsearch {

// {"side": N, "words": [{"word": "...", "occurrences": [{"row": R, "column": C,
// "direction": "right"}, ...]}, ...]}: rows and columns counted from 1, as in the text output,
// words in input order as given (bytes that are not UTF-8 replaced by U+FFFD).
std::string resultsJson(const Puzzle &puzzle, const Solution &solution);

// {"passes": true, "words": [{"word": "...", "count": N, "occurrences": [...]}, ...],
// "avoided": [{"word": "...", "occurrences": [...]}, ...], "allowed": ["...", ...],
// "leftover": "..."}.
std::string auditJson(const Audit &audit);

} // namespace labkit::wordsearch

#endif
