// The solver's pieces that its tests reach; the solver itself is solve() in
// labkit/wordsearch.h.
#ifndef LABKIT_WORDSEARCH_SOLVER_H
#define LABKIT_WORDSEARCH_SOLVER_H

#include "labkit/wordsearch.h"

#include <string>
#include <vector>

namespace labkit::wordsearch {

// True when word (lower case) reads at place inside the lower-case rows. The grid search
// decides matches by hash alone; this is the letter check.
bool occursAt(const std::vector<std::string> &rows, const std::string &word, const Place &place);

} // namespace labkit::wordsearch

#endif
