// The word list's entries and their order.
#include "word_list.h"

#include <unicode/coll.h>

#include <algorithm>
#include <memory>

namespace labkit::wordsearch {

std::vector<ListEntry> listEntries(const Solution &solution, bool key, bool givenOrder) {
  std::vector<ListEntry> entries;
  for (size_t k = 0; k < solution.size(); ++k) {
    const Word &word = solution[k].word;
    const std::string text = word.clue.empty() ? word.text
                             : key             ? word.text + ": " + word.clue
                                               : word.clue;
    entries.push_back({text + (key && solution[k].places.empty() ? " (not in the grid)" : ""), k});
  }
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::getRoot(), status));
  if (!givenOrder && U_SUCCESS(status)) {
    std::stable_sort(entries.begin(), entries.end(), [&](const ListEntry &a, const ListEntry &b) {
      UErrorCode error = U_ZERO_ERROR;
      return collator->compareUTF8(a.text, b.text, error) == UCOL_LESS;
    });
  }
  return entries;
}

Solution unsolved(const Puzzle &puzzle) {
  Solution solution;
  for (const Word &word : puzzle.words) {
    solution.push_back({word, {}});
  }
  return solution;
}

} // namespace labkit::wordsearch
