// The page languages and their texts: gettext catalogues (.mo, built from the .po files beside
// this one and embedded in the library) read by Boost.Locale.
#include "i18n_internal.h"

#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

namespace labkit::embedded {
extern const char kCatalogue_fr[], kCatalogue_de[], kCatalogue_es[], kCatalogue_it[],
    kCatalogue_pt[], kCatalogue_nl[], kCatalogue_pl[], kCatalogue_ru[], kCatalogue_uk[],
    kCatalogue_tr[], kCatalogue_el[], kCatalogue_ar[], kCatalogue_he[], kCatalogue_hi[],
    kCatalogue_zh_Hans[], kCatalogue_zh_Hant[], kCatalogue_ja[], kCatalogue_ko[];
extern const std::size_t kCatalogue_fr_SIZE, kCatalogue_de_SIZE, kCatalogue_es_SIZE,
    kCatalogue_it_SIZE, kCatalogue_pt_SIZE, kCatalogue_nl_SIZE, kCatalogue_pl_SIZE,
    kCatalogue_ru_SIZE, kCatalogue_uk_SIZE, kCatalogue_tr_SIZE, kCatalogue_el_SIZE,
    kCatalogue_ar_SIZE, kCatalogue_he_SIZE, kCatalogue_hi_SIZE, kCatalogue_zh_Hans_SIZE,
    kCatalogue_zh_Hant_SIZE, kCatalogue_ja_SIZE, kCatalogue_ko_SIZE;
} // namespace labkit::embedded

namespace labkit::wordsearch {

namespace {

namespace embedded = labkit::embedded;

// A language and its compiled catalogue (none for English, the catalogues' source).
struct Catalogue {
  PageLanguage language;
  const char *bytes;
  const std::size_t *size;
};

const Catalogue kCatalogues[] = {
    {{"en", "English", false}, nullptr, nullptr},
    {{"fr", "French", false}, embedded::kCatalogue_fr, &embedded::kCatalogue_fr_SIZE},
    {{"de", "German", false}, embedded::kCatalogue_de, &embedded::kCatalogue_de_SIZE},
    {{"es", "Spanish", false}, embedded::kCatalogue_es, &embedded::kCatalogue_es_SIZE},
    {{"it", "Italian", false}, embedded::kCatalogue_it, &embedded::kCatalogue_it_SIZE},
    {{"pt", "Portuguese", false}, embedded::kCatalogue_pt, &embedded::kCatalogue_pt_SIZE},
    {{"nl", "Dutch", false}, embedded::kCatalogue_nl, &embedded::kCatalogue_nl_SIZE},
    {{"pl", "Polish", false}, embedded::kCatalogue_pl, &embedded::kCatalogue_pl_SIZE},
    {{"ru", "Russian", false}, embedded::kCatalogue_ru, &embedded::kCatalogue_ru_SIZE},
    {{"uk", "Ukrainian", false}, embedded::kCatalogue_uk, &embedded::kCatalogue_uk_SIZE},
    {{"tr", "Turkish", false}, embedded::kCatalogue_tr, &embedded::kCatalogue_tr_SIZE},
    {{"el", "Greek", false}, embedded::kCatalogue_el, &embedded::kCatalogue_el_SIZE},
    {{"ar", "Arabic", true}, embedded::kCatalogue_ar, &embedded::kCatalogue_ar_SIZE},
    {{"he", "Hebrew", true}, embedded::kCatalogue_he, &embedded::kCatalogue_he_SIZE},
    {{"hi", "Hindi", false}, embedded::kCatalogue_hi, &embedded::kCatalogue_hi_SIZE},
    {{"zh-Hans", "Chinese (Simplified)", false},
     embedded::kCatalogue_zh_Hans,
     &embedded::kCatalogue_zh_Hans_SIZE},
    {{"zh-Hant", "Chinese (Traditional)", false},
     embedded::kCatalogue_zh_Hant,
     &embedded::kCatalogue_zh_Hant_SIZE},
    {{"ja", "Japanese", false}, embedded::kCatalogue_ja, &embedded::kCatalogue_ja_SIZE},
    {{"ko", "Korean", false}, embedded::kCatalogue_ko, &embedded::kCatalogue_ko_SIZE},
};

// Tags that name a catalogue's language in other words, as BCP 47 and the platforms spell
// them: Chinese by its region rather than its script.
constexpr std::pair<std::string_view, std::string_view> kOtherTags[] = {
    {"iw", "he"},         {"zh", "zh-Hans"},    {"zh-cn", "zh-Hans"}, {"zh-sg", "zh-Hans"},
    {"zh-tw", "zh-Hant"}, {"zh-hk", "zh-Hant"}, {"zh-mo", "zh-Hant"},
};

constexpr const char *kDomain = "labkit-wordsearch";

// A Boost.Locale message facet over one embedded catalogue, in a locale of its own.
std::locale catalogueLocale(const Catalogue &catalogue) {
  if (catalogue.bytes == nullptr) {
    return std::locale::classic();
  }
  boost::locale::gnu_gettext::messages_info info;
  info.language = catalogue.language.code;
  std::replace(info.language.begin(), info.language.end(), '-', '_');
  info.encoding = "UTF-8";
  info.domains.emplace_back(kDomain);
  info.paths.emplace_back("");
  // (The one file Boost.Locale asks for is this language's catalogue of the one domain.)
  info.callback = [&catalogue](const std::string &, const std::string &) {
    return std::vector<char>(catalogue.bytes, catalogue.bytes + *catalogue.size);
  };
  return {std::locale::classic(), boost::locale::gnu_gettext::create_messages_facet<char>(info)};
}

// The texts of every language, read once.
const std::vector<PageTexts> &allTexts() {
  static const std::vector<PageTexts> texts = [] {
    std::vector<PageTexts> all;
    for (const Catalogue &catalogue : kCatalogues) {
      all.push_back({&catalogue.language, catalogueLocale(catalogue)});
    }
    return all;
  }();
  return texts;
}

std::string normalisedTag(std::string_view tag) {
  std::string normal(tag);
  for (char &c : normal) {
    c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return normal;
}

// The texts whose code, or another tag for it, is tag exactly (after normalisedTag).
const PageTexts *textsTagged(const std::string &tag) {
  std::string_view code = tag;
  for (const auto &[other, its] : kOtherTags) {
    if (other == tag) {
      code = its;
    }
  }
  for (const PageTexts &texts : allTexts()) {
    if (normalisedTag(texts.code()) == normalisedTag(code)) {
      return &texts;
    }
  }
  return nullptr;
}

// text with each {name} that substitutions name replaced, in one pass (a value is never
// itself searched for placeholders).
std::string substituted(std::string_view text,
                        std::span<const std::pair<std::string_view, std::string_view>> values) {
  std::string result;
  size_t done = 0;
  for (size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      break;
    }
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const auto value = std::find_if(values.begin(), values.end(),
                                    [name](const auto &entry) { return entry.first == name; });
    if (value != values.end()) {
      result.append(text.substr(done, open - done)).append(value->second);
      done = close + 1;
      open = close;
    }
  }
  return result.append(text.substr(done));
}

} // namespace

std::span<const PageLanguage> pageLanguages() {
  static const std::vector<PageLanguage> languages = [] {
    std::vector<PageLanguage> all;
    for (const Catalogue &catalogue : kCatalogues) {
      all.push_back(catalogue.language);
    }
    return all;
  }();
  return languages;
}

std::string PageTexts::text(std::string_view msgid, Substitutions substitutions) const {
  const std::string translated = boost::locale::translate(std::string(msgid)).str(catalogue);
  return substituted(translated, {substitutions.begin(), substitutions.size()});
}

std::string PageTexts::plural(std::string_view singular, std::string_view plural, int n,
                              Substitutions substitutions) const {
  const std::string translated =
      boost::locale::translate(std::string(singular), std::string(plural), n).str(catalogue);
  const std::string count = std::to_string(n);
  std::vector<std::pair<std::string_view, std::string_view>> values(substitutions);
  values.emplace_back("count", count); // (after the caller's, which may name count themselves)
  return substituted(translated, values);
}

const PageLanguage *pageLanguage(std::string_view tag) {
  const std::optional<PageTexts> texts = pageTexts(tag);
  return texts ? texts->language : nullptr;
}

std::optional<PageTexts> pageTexts(std::string_view code) {
  // (A locale's name may end in its character set and a modifier: "zh_TW.UTF-8@radical".)
  code = code.substr(0, code.find_first_of(".@"));
  // RFC 4647 lookup: the whole tag, then without its last subtag, and so on ("" is English).
  std::string tag = code.empty() ? "en" : normalisedTag(code);
  while (!tag.empty()) {
    if (const PageTexts *texts = textsTagged(tag)) {
      return *texts;
    }
    const size_t dash = tag.rfind('-');
    tag.resize(dash == std::string::npos ? 0 : dash);
  }
  return std::nullopt;
}

PageTexts pageTextsOrEnglish(std::string_view code) {
  std::optional<PageTexts> texts = pageTexts(code);
  return texts ? *std::move(texts) : allTexts().front();
}

} // namespace labkit::wordsearch
