// The languages that pages (printed sheets, keys, books, the play page) are written in: each
// has the library's own catalogue of page texts.
#ifndef LABKIT_WORDSEARCH_I18N_H
#define LABKIT_WORDSEARCH_I18N_H

#include <span>
#include <string_view>

namespace labkit::wordsearch {

// A language pages can be written in.
struct PageLanguage {
  std::string_view code;        // BCP 47: "fr", "zh-Hans"
  std::string_view englishName; // "French"
  bool rightToLeft;
};

// Every page language, English (the catalogues' source) first.
std::span<const PageLanguage> pageLanguages();

// The page language that a BCP 47 tag or a locale's name comes to: "fr", "fr-CA" and
// "fr_FR.UTF-8" to French, "zh-CN" and "zh-Hans" to Simplified Chinese, "zh-TW" to
// Traditional, "" to English; matched without regard to case or to '_' for '-'. nullptr for
// a language that has no page texts ("sv", "C").
const PageLanguage *pageLanguage(std::string_view tag);

} // namespace labkit::wordsearch

#endif
