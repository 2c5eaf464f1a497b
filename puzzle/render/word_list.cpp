// The word list's entries and their order.
#include "word_list.h"

#include "i18n_internal.h"

#include <unicode/coll.h>

#include <algorithm>
#include <memory>

namespace labkit::wordsearch {

namespace {

// The collator of the language a BCP 47 tag names (whether or not pages are written in it), or
// of the root collation for "" or a tag ICU cannot read; nullptr where ICU has none at all.
std::unique_ptr<icu::Collator> collatorFor(const std::string &language) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(language, status);
  if (language.empty() || U_FAILURE(status)) {
    locale = icu::Locale::getRoot();
  }
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
  return U_SUCCESS(status) ? std::move(collator) : nullptr;
}

} // namespace

std::vector<ListEntry> listEntries(const Solution &solution, bool key,
                                   const RenderOptions &options) {
  const PageTexts texts = pageTextsOrEnglish(options.language);
  std::vector<ListEntry> entries;
  for (size_t k = 0; k < solution.size(); ++k) {
    const Word &word = solution[k].word;
    const std::string text = word.clue.empty() ? word.text
                             : key             ? word.text + ": " + word.clue
                                               : word.clue;
    const bool missing = key && solution[k].places.empty();
    entries.push_back(
        {missing ? texts.text("{word} (not in the grid)", {{"word", text}}) : text, k});
  }
  const std::unique_ptr<icu::Collator> collator =
      options.listInGivenOrder ? nullptr : collatorFor(options.language);
  if (collator != nullptr) {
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
