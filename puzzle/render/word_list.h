// The word list as every picture of a puzzle shows it, so that they agree.
#ifndef LABKIT_WORDSEARCH_RENDER_WORD_LIST_H
#define LABKIT_WORDSEARCH_RENDER_WORD_LIST_H

#include "labkit/wordsearch_render.h"

#include <string>
#include <vector>

namespace labkit::wordsearch {

struct ListEntry {
  std::string text;
  size_t answer; // its index in the solution
};

// The list's entries: a sheet shows a word's clue in its place, a key both ("cat: a small pet
// that purrs") and marks, in options.language, the words that the grid does not hold. In
// alphabetical order by the collation of options.language (any language ICU knows, whether or
// not pages are written in it; the root collation of Unicode for "" or one it cannot read),
// unless options.listInGivenOrder.
std::vector<ListEntry> listEntries(const Solution &solution, bool key,
                                   const RenderOptions &options);

// The puzzle's words as a solution that found none of them: what a sheet lists.
Solution unsolved(const Puzzle &puzzle);

} // namespace labkit::wordsearch

#endif
