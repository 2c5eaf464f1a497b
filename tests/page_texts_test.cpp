// The page texts: each language's catalogue found inside the library by its BCP 47 tag,
// plural forms by each language's own rule, English where a catalogue has no text, nothing
// for an unknown language, and the same answers from many threads at once.
#include "i18n_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using labkit::wordsearch::pageLanguages;
using labkit::wordsearch::pageTexts;
using labkit::wordsearch::pageTextsOrEnglish;

// One lookup: the tag passed to pageTexts, the code that the found catalogue must report, a
// message id, and the text expected for it.
struct TextCase {
  const char *tag;
  const char *code; // of the language the tag finds
  const char *msgid;
  const char *expected;
};

// The tags vary in case ("FR-ca"), separator ("zh_CN") and region subtags ("en-GB", "pt-BR"). "iw"
// must find "he", and "zh-TW" and "zh-Hant-HK" must find zh-Hant. The threaded test below reuses
// this table.
const TextCase kTexts[] = {
    {"", "en", "Word search", "Word search"},
    {"en", "en", "Show answers", "Show answers"},
    {"en-GB", "en", "Name:", "Name:"},
    {"fr", "fr", "Word search", "Mots mêlés"},
    {"FR-ca", "fr", "Name:", "Nom\u00a0:"},
    {"de", "de", "Date:", "Datum:"},
    {"es", "es", "Word search", "Sopa de letras"},
    {"it", "it", "Print", "Stampa"},
    {"pt-BR", "pt", "Contents", "Índice"},
    {"nl", "nl", "Word search", "Woordzoeker"},
    {"pl", "pl", "Word search", "Wykreślanka"},
    {"ru", "ru", "Answers", "Ответы"},
    {"uk", "uk", "Date:", "Дата:"},
    {"tr", "tr", "Date:", "Tarih:"},
    {"el", "el", "Word search", "Κρυπτόλεξο"},
    {"ar", "ar", "Name:", "الاسم:"},
    {"he", "he", "Word search", "תפזורת"},
    {"iw", "he", "Print", "הדפסה"},
    {"hi", "hi", "Name:", "नाम:"},
    {"zh-Hans", "zh-Hans", "Answers", "答案"},
    {"zh_CN", "zh-Hans", "Print", "打印"},
    {"zh-Hant", "zh-Hant", "Print", "列印"},
    {"zh-TW", "zh-Hant", "Contents", "目錄"},
    {"zh-Hant-HK", "zh-Hant", "Print", "列印"},
    {"ja", "ja", "Word search", "ことばさがし"},
    {"ko-KR", "ko", "Word search", "낱말 찾기"},
    {"fr", "fr", "Words read across, down and diagonally, forwards and backwards.",
     "Les mots se lisent horizontalement, verticalement et en diagonale, dans les deux sens."},
    // A text no catalogue holds is given as it is asked for.
    {"fr", "fr", "Not a page text", "Not a page text"},
};

// The ASSERT ends the test at the first tag that finds nothing, because `texts->` would otherwise
// dereference an empty result.
TEST(PageTexts, FindEachLanguageByItsTags) {
  for (const TextCase &c : kTexts) {
    SCOPED_TRACE(c.tag);
    const auto texts = pageTexts(c.tag);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->code(), c.code);
    EXPECT_EQ(texts->text(c.msgid), c.expected);
  }
}

TEST(PageTexts, GiveNothingForALanguageWithoutACatalogue) {
  // Each of these must find nothing: an unknown code, a three-letter code, a private-use prefix, a
  // lone hyphen, and "klingon-fr", which shows that a known code later in the tag is not enough.
  for (const char *tag : {"xx", "eng", "x-fr", "-", "klingon-fr"}) {
    EXPECT_FALSE(pageTexts(tag)) << tag;
    EXPECT_EQ(pageTextsOrEnglish(tag).code(), "en") << tag;
  }
  // The fallback is taken only when nothing is found, so a tag that finds French keeps French.
  EXPECT_EQ(pageTextsOrEnglish("fr-CA").text("Word search"), "Mots mêlés");
}

TEST(PageTexts, ListEveryLanguageWithAWorkingCatalogue) {
  std::set<std::string_view> codes;
  std::vector<std::string_view> rightToLeft;
  // Every listed language must be found again by its own code and must report that code and its
  // direction back.
  for (const auto &language : pageLanguages()) {
    SCOPED_TRACE(language.code);
    const auto texts = pageTexts(language.code);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->code(), language.code);
    EXPECT_EQ(texts->rightToLeft(), language.rightToLeft);
    // Only English may give "Word search" unchanged, so a catalogue that leaves the title
    // untranslated fails here.
    EXPECT_EQ(texts->text("Word search") == "Word search", language.code == "en");
    codes.insert(language.code);
    if (language.rightToLeft) {
      rightToLeft.push_back(language.code);
    }
  }
  // The codes are counted through a set, so 19 is the number of distinct codes.
  EXPECT_EQ(codes.size(), 19U);
  // The right-to-left languages are compared in list order, so the list must hold "ar" before
  // "he".
  EXPECT_EQ(rightToLeft, (std::vector<std::string_view>{"ar", "he"}));
}

struct PluralCase {
  const char *tag;
  int n;
  const char *expected;
};

TEST(PageTexts, CountInEachLanguagesPluralForms) {
  // English takes the singular only for 1, while French takes it for 0 and 1. Polish takes one
  // form for 2 and 22 and another for 5 and 12. Russian and Ukrainian go by the last digits, so 21
  // takes the singular and 11 does not. Japanese has one form.
  const PluralCase rows[] = {
      {"en", 0, "0 rows"},      {"en", 1, "1 row"},       {"en", 2, "2 rows"},
      {"fr", 0, "0 ligne"},     {"fr", 1, "1 ligne"},     {"fr", 2, "2 lignes"},
      {"pl", 1, "1 wiersz"},    {"pl", 2, "2 wiersze"},   {"pl", 5, "5 wierszy"},
      {"pl", 12, "12 wierszy"}, {"pl", 22, "22 wiersze"}, {"ru", 1, "1 строка"},
      {"ru", 2, "2 строки"},    {"ru", 5, "5 строк"},     {"ru", 11, "11 строк"},
      {"ru", 21, "21 строка"},  {"uk", 21, "21 рядок"},   {"uk", 3, "3 рядки"},
      {"ja", 1, "1 行"},        {"ja", 7, "7 行"},
  };
  for (const PluralCase &c : rows) {
    // The English singular and plural together identify the message, and {count} is filled with n.
    EXPECT_EQ(pageTexts(c.tag)->plural("{count} row", "{count} rows", c.n), c.expected)
        << c.tag << " " << c.n;
  }
  // Arabic has separate forms for 0, 1, 2, 3 (and 103, whose last two digits are 03), 11 and 100.
  const PluralCase books[] = {
      {"ar", 0, "0 لغز مع الحلول"},       {"ar", 1, "1 لغز مع حلّه"},
      {"ar", 2, "2 لغزان مع حلّيهما"},     {"ar", 3, "3 ألغاز مع حلولها"},
      {"ar", 11, "11 لغزًا مع حلولها"},    {"ar", 100, "100 لغز مع حلولها"},
      {"ar", 103, "103 ألغاز مع حلولها"},
  };
  for (const PluralCase &c : books) {
    EXPECT_EQ(pageTexts(c.tag)->plural("{count} word-search puzzle, with its answers",
                                       "{count} word-search puzzles, with their answers", c.n),
              c.expected)
        << c.tag << " " << c.n;
  }
  // A plural no catalogue holds follows English.
  EXPECT_EQ(pageTexts("pl")->plural("{count} page", "{count} pages", 5), "5 pages");
}

// Filling is a single pass, so a value holding braces is copied as it is and never filled in turn.
TEST(PageTexts, FillPlaceholdersOnceAndLeaveTheUnnamed) {
  const auto french = pageTexts("fr");
  EXPECT_EQ(french->text("Answers: {title}"), "Solutions\u00a0: {title}");
  // A value that looks like a placeholder is text.
  EXPECT_EQ(french->text("Answers: {title}", {{"title", "{count} {title}"}}),
            "Solutions\u00a0: {count} {title}");
  EXPECT_EQ(french->text("{letter}, row {row}, column {column}",
                         {{"letter", "é"}, {"row", "3"}, {"column", "12"}}),
            "é, ligne 3, colonne 12");
  // plural fills {count} with n unless the caller supplies a "count" value of its own, which then
  // takes its place.
  EXPECT_EQ(
      french->plural("{count} of {total} found", "{count} of {total} found", 2, {{"total", "14"}}),
      "2 trouvés sur 14");
  // The caller may keep {count} for later.
  EXPECT_EQ(french->plural("{count} of {total} found", "{count} of {total} found", 2,
                           {{"total", "14"}, {"count", "{count}"}}),
            "{count} trouvés sur 14");
  // An unclosed brace is kept as text, and the placeholder after it is still filled.
  EXPECT_EQ(pageTexts("en")->text("{unclosed {title}", {{"title", "T"}}), "{unclosed T");
}

// Threads that each read a different language at once, from the first lookup on (each test
// runs in a process of its own, so the catalogues are read while the threads race).
TEST(PageTexts, GiveTheSameTextsToManyThreadsAtOnce) {
  constexpr int kThreads = 8;
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int round = 0; round < 50; ++round) {
        for (size_t k = 0; k < std::size(kTexts); ++k) {
          // Each thread starts 3 * t entries further into kTexts, so the threads ask for different
          // languages at the same moment. Thread 2, for example, starts at index 6 ("de").
          const TextCase &c = kTexts[(k + static_cast<size_t>(t) * 3) % std::size(kTexts)];
          const auto texts = pageTexts(c.tag);
          // Failures are counted per thread instead of asserted inside it, and are checked once
          // all threads have joined. A lookup that finds nothing also counts as wrong.
          wrong[t] += texts && texts->text(c.msgid) == c.expected ? 0 : 1;
          const std::string rows = pageTexts("ru")->plural("{count} row", "{count} rows", 21 + t);
          // For 21 + t: thread 0 gets 21 and the singular, threads 1 to 3 get 22 to 24 and
          // "строки", and threads 4 to 7 get 25 to 28 and "строк".
          wrong[t] += rows == std::to_string(21 + t) + (t == 0  ? " строка"
                                                        : t < 4 ? " строки"
                                                                : " строк")
                          ? 0
                          : 1;
        }
      }
    });
  }
  for (std::thread &thread : threads) {
    thread.join();
  }
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

} // namespace
