// The texts a page shows, in the languages the library's gettext catalogues hold. The
// catalogues are built into the library, so they are found without any install step; the
// lookup is Boost.Locale's, one std::locale per language, which any number of threads may
// read at once.
//
// Texts are looked up by their English wording (the catalogue's msgid) and may hold named
// placeholders such as {count} or {title}, which the caller's values replace.
#ifndef LABKIT_WORDSEARCH_I18N_INTERNAL_H
#define LABKIT_WORDSEARCH_I18N_INTERNAL_H

#include "labkit/wordsearch_i18n.h"

#include <initializer_list>
#include <locale>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace labkit::wordsearch {

// A placeholder's name (without braces) and the text that replaces it.
using Substitutions = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// The texts of one language. A text its catalogue lacks is given in English, never empty.
struct PageTexts {
  const PageLanguage *language;
  std::locale catalogue; // carries the language's Boost.Locale message facet (none for English)

  std::string_view code() const { return language->code; }
  bool rightToLeft() const { return language->rightToLeft; }

  // The translation of msgid with each {name} of substitutions replaced (in one pass: a value
  // is taken as it is); a placeholder that substitutions do not name is left in the text.
  std::string text(std::string_view msgid, Substitutions substitutions = {}) const;

  // The form of singular/plural that n takes in this language, its placeholders replaced as
  // text() replaces them and {count}, unless substitutions name it, by n.
  std::string plural(std::string_view singular, std::string_view plural, int n,
                     Substitutions substitutions = {}) const;
};

// The texts of the language a BCP 47 tag or a locale's name ("fr_FR.UTF-8") names: "" or "en"
// for English, "fr", "pt-BR" (as "pt"), "zh-CN" or "zh-Hans", "zh-TW" or "zh-Hant"; matched
// without regard to case or to '_' for '-'. Nothing for a language that has no catalogue. The
// catalogues are read once, on the first call; the result stays valid for the life of the program.
std::optional<PageTexts> pageTexts(std::string_view code);

// The texts of pageTexts(code), or English's for a tag of no catalogue.
PageTexts pageTextsOrEnglish(std::string_view code);

} // namespace labkit::wordsearch

#endif
