// Solving and auditing: where each word of a puzzle reads (the only stage that runs the grid
// search), and what a grid spells that it should not.
#ifndef LABKIT_WORDSEARCH_SOLVE_H
#define LABKIT_WORDSEARCH_SOLVE_H

#include "wordsearch_model.h"

namespace labkit::wordsearch {

// Every place where each word reads, its letters (wordLetters: spaces, hyphens and
// apostrophes left out) matched as `matching` says: one place per cell of its first letter and
// direction (a one-letter word once per cell, to the right). No word reads across a hole; a
// word with anything but letters reads nowhere (firstNonLetter says why).
Solution solve(const Puzzle &puzzle, const Matching &matching = {});

// Audits a puzzle: where each word reads, which words of `avoid` the grid spells in any
// direction (those that are listed words, or lie inside one, are the list's own and left out),
// and the leftover letters (a hidden message).
Audit auditPuzzle(const Puzzle &puzzle, const WordList &avoid, const Matching &matching = {});

// The words of `avoid` that a puzzle of these words must not spell: all but those that are
// listed words or lie inside one, either way (the list brings them).
WordList avoidedWords(const WordList &avoid, const WordList &words, const Matching &matching);

// The avoid list that comes with the library: offensive English words (the List of Dirty,
// Naughty, Obscene, and Otherwise Bad Words, CC BY 4.0, installed beside it).
const WordList &defaultAvoidList();

} // namespace labkit::wordsearch

#endif
