// The solver's pieces that its tests reach; the solver itself is solve() in
// labkit/wordsearch.h.
#ifndef LABKIT_WORDSEARCH_SOLVER_H
#define LABKIT_WORDSEARCH_SOLVER_H

#include "labkit/wordsearch_solve.h"
#include "model_internal.h"

#include <string>
#include <vector>

namespace labkit::wordsearch {

struct Letters;

// True when word (lower case) reads at place inside the grid's lower-case letters. The grid
// search decides matches by hash alone; this is the letter check.
bool occursAt(const Letters &letters, const std::string &word, const Place &place);

// The solver's search engines: the probe search over the grid search module, and an
// Aho-Corasick automaton for grids on which probes would hit often, and for grids far thinner
// than the probe search's square tiles. solve() chooses, and the automaton chooses how to keep
// its places; kAutomatonListingPlaces keeps them in lists whatever the size of the grid.
enum class Engine { kChosen, kProbe, kAutomaton, kAutomatonListingPlaces };

// solve(), with the engine given rather than chosen, and a band of rows searched on a thread
// of its own for every cellsPerBand cells (up to one a core).
Solution solveWith(const Puzzle &puzzle, const Matching &matching, Engine engine,
                   long long cellsPerBand);

} // namespace labkit::wordsearch

#endif
