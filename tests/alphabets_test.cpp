// Letters of every script: what a letter is (a grapheme after NFC, conjuncts kept whole), how
// letters match (case folding, Turkish i, accents), and puzzles in many alphabets solved as
// the letter-by-letter reference solves them.
#include "reference_solver.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace labkit::wordsearch;

// Each case pairs a text with the letters lettersOf must split it into, and the expected letters
// are written in composed form. A case whose input is decomposed therefore passes only if
// lettersOf composes before it splits, and a conjunct passes only if it is kept as one letter with
// its vowel sign.
TEST(Letters, AreWhatAReaderSeesAsOneCharacter) {
  struct Case {
    const char *name;
    std::string text;
    std::vector<std::string> letters;
  };
  // The case name is streamed into each failure message, so a failure in the loop below says which
  // case it came from.
  const Case cases[] = {
      {"Ascii", "Cat", {"C", "a", "t"}},
      {"PrecomposedAccent", "caf\u00e9", {"c", "a", "f", "\u00e9"}},
      {"DecomposedAccentIsComposed", "cafe\u0301", {"c", "a", "f", "\u00e9"}},
      {"TwoMarksOnOneLetter", "a\u0323\u0302b", {"\u1ead", "b"}},
      {"SharpS", "stra\u00dfe", {"s", "t", "r", "a", "\u00df", "e"}},
      // Consonants joined by a virama are one letter, with their vowel sign.
      {"DevanagariConjuncts",
       "\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f",
       {"\u0915\u094d\u0937", "\u0924\u094d\u0930\u093f", "\u092f"}},
      {"DevanagariPra", "\u092a\u094d\u0930", {"\u092a\u094d\u0930"}},
      {"BengaliConjunct", "\u0995\u09cd\u09b7", {"\u0995\u09cd\u09b7"}},
      // A virama at the end joins nothing; Tamil's pulli does not join (no conjunct rule).
      {"ViramaAtTheEnd", "\u0915\u094d", {"\u0915\u094d"}},
      {"TamilPulliDoesNotJoin", "\u0b95\u0bcd\u0bb7", {"\u0b95\u0bcd", "\u0bb7"}},
      {"Thai",
       "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35",
       {"\u0e2a", "\u0e27\u0e31", "\u0e2a", "\u0e14\u0e35"}},
      {"HangulFromJamo", "\u1112\u1161\u11ab\u1100\u116e\u11a8", {"\ud55c", "\uad6d"}},
      {"KanaWithVoicingMark", "\u304b\u3099\u306a", {"\u304c", "\u306a"}},
      {"Chinese", "\u4e2d\u6587", {"\u4e2d", "\u6587"}},
      {"Hebrew", "\u05e9\u05dc\u05d5\u05dd", {"\u05e9", "\u05dc", "\u05d5", "\u05dd"}},
  };
  for (const Case &c : cases) {
    // The whole vector is compared, so a wrong number of letters and a wrong split point both
    // fail.
    EXPECT_EQ(lettersOf(c.text), c.letters) << c.name;
  }
}

TEST(Letters, WordsLeaveOutSpacesHyphensAndApostrophes) {
  // wordLetters drops the space before splitting, so "ice cream" gives its 8 letters with no gap
  // between them.
  EXPECT_EQ(wordLetters("ice cream"),
            (std::vector<std::string>{"i", "c", "e", "c", "r", "e", "a", "m"}));
  // "jack-o'-lantern" has 15 characters; dropping two hyphens and one apostrophe leaves 12
  // letters.
  EXPECT_EQ(wordLetters("jack-o'-lantern").size(), 12U);
  // The typographic apostrophe is dropped like the plain one: 4 + 1 + 4 letters remain.
  EXPECT_EQ(wordLetters("rock\u2019n\u2019roll").size(), 9U);
  // firstNonLetter reports the first letter that is not a letter. A printable one, such as the
  // digit in "r2d2", comes back quoted.
  EXPECT_EQ(firstNonLetter(wordLetters("r2d2")), "'2'");
  // A combining mark with no base before it stays a letter of its own and is reported by its code
  // point.
  EXPECT_EQ(firstNonLetter(lettersOf("\u0301a")), "U+0301");
  // An empty result means every letter passed, and a conjunct counts as one letter.
  EXPECT_EQ(firstNonLetter(wordLetters("\u0915\u094d\u0937")), "");
  // A word made only of dropped characters leaves no letters at all.
  EXPECT_TRUE(wordLetters(" -'").empty());
}

// Two texts match exactly when their matchKey values are equal under the same Matching. The loop
// compares that equality with the expected flag, so both a false match and a missed match fail.
TEST(Letters, MatchAsTheRulesSay) {
  struct Case {
    const char *name;
    std::string a, b;
    Matching matching;
    bool match;
  };
  // Each designated initializer sets one flag and leaves the others at their defaults; {} is the
  // default Matching.
  const Matching turkish{.turkish = true};
  const Matching noAccents{.ignoreAccents = true};
  // Under the default Matching, case folds but accents count. The cases show that ignoreAccents
  // drops some marks but not the tilde of n, the Devanagari vowel sign or the kana voicing mark,
  // and that turkish changes how the dotted and dotless i fold.
  const Case cases[] = {
      {"CaseIsIgnored", "\u00c9", "\u00e9", {}, true},
      {"AccentsCountByDefault", "\u00e9", "e", {}, false},
      {"AccentsMayBeIgnored", "\u00c9", "e", noAccents, true},
      {"TildeOfNStays", "\u00f1", "n", noAccents, false},
      {"TildeOfNMatchesItsCapital", "\u00d1", "\u00f1", noAccents, true},
      {"GreekFinalSigma", "\u03c2", "\u03a3", {}, true},
      {"CapitalSharpS", "\u1e9e", "\u00df", {}, true},
      {"DottedCapitalIIsNotI", "\u0130", "i", {}, false},
      {"TurkishDottedCapitalI", "\u0130", "i", turkish, true},
      {"TurkishDotlessI", "I", "\u0131", turkish, true},
      {"TurkishIIsNotDotless", "I", "i", turkish, false},
      {"CyrillicYo", "\u0401", "\u0451", {}, true},
      {"CyrillicYoWithoutAccents", "\u0451", "\u0435", noAccents, true},
      {"DevanagariSignsAreNotAccents", "\u0915\u093f", "\u0915", noAccents, false},
      {"KanaVoicingIsNotAnAccent", "\u304c", "\u304b", noAccents, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(matchKey(c.a, c.matching) == matchKey(c.b, c.matching), c.match) << c.name;
  }
}

// A CJK or Hangul letter takes two display columns and a Latin or Hebrew letter one. Only the two
// right-to-left letters make readsRightToLeft true.
TEST(Letters, WideAndRightToLeft) {
  EXPECT_EQ(displayWidth("\u4e2d"), 2);
  EXPECT_EQ(displayWidth("\ud55c"), 2);
  EXPECT_EQ(displayWidth("a"), 1);
  EXPECT_EQ(displayWidth("\u05e9"), 1);
  EXPECT_TRUE(readsRightToLeft("\u05e9"));
  EXPECT_TRUE(readsRightToLeft("\u0633"));
  EXPECT_FALSE(readsRightToLeft("a"));
}

// A small puzzle in one alphabet, with the trap it shows, and how often each word reads.
struct AlphabetCase {
  // Shown as the test's suffix by the name generator of the instantiation below.
  const char *name;
  // One string per grid row, split into letters the same way as the words.
  std::vector<std::string> rows;
  std::vector<std::string> words;
  // The expected number of places for each word, in the order of words.
  std::vector<size_t> counts;
  Matching matching;
};

class Alphabets : public testing::TestWithParam<AlphabetCase> {};

// The reference is first checked against the hand counts, and then every engine is checked against
// the reference. A count failure therefore points at the reference, and a later mismatch at an
// engine.
TEST_P(Alphabets, EveryEngineFindsWhatTheReferenceFinds) {
  const AlphabetCase &c = GetParam();
  const Puzzle puzzle = puzzleOf(c.rows, c.words);
  const auto expected = referenceSolve(puzzle, c.matching);
  // Stops the test here if the sizes differ, so that expected[k] below stays in range.
  ASSERT_EQ(expected.size(), c.counts.size());
  for (size_t k = 0; k < c.counts.size(); ++k) {
    EXPECT_EQ(expected[k].size(), c.counts[k]) << c.words[k];
  }
  // Every engine gets the same puzzle, matching and limit, and each word's places must equal the
  // reference's.
  for (Engine engine :
       {Engine::kChosen, Engine::kProbe, Engine::kAutomaton, Engine::kAutomatonListingPlaces}) {
    const Solution solution = solveWith(puzzle, c.matching, engine, 100'000);
    for (size_t k = 0; k < solution.size(); ++k) {
      EXPECT_EQ(solution[k].places, expected[k]) << c.words[k];
    }
  }
}

// In HolesBreakWords the dots are holes, with rows "ab.ab" and "b..ba". "ab" reads six times:
// three times along the rows and three times along the columns. "bb" reads four times: the two
// diagonal pairs around the holes, each read both ways. "abab" never reads, because the hole
// splits the top row.
INSTANTIATE_TEST_SUITE_P(
    Cases, Alphabets,
    testing::Values(
        AlphabetCase{"FrenchDecomposedAccents",
                     {"cafe\u0301", "ete\u0301e"},
                     {"caf\u00e9", "CAFE", "\u00e9t\u00e9", "EE"},
                     {1, 0, 0, 0},
                     {}},
        AlphabetCase{"FrenchAccentsIgnored",
                     {"cafe\u0301", "ete\u0301e"},
                     {"caf\u00e9", "CAFE", "ETE", "\u00e9e"},
                     {1, 1, 2, 6},
                     {.ignoreAccents = true}},
        AlphabetCase{"GermanSharpS",
                     {"STRA\u00dfE", "xxxxxx"},
                     {"stra\u00dfe", "STRA\u1e9eE", "strasse"},
                     {1, 1, 0},
                     {}},
        AlphabetCase{"GreekFinalSigma",
                     {"\u039b\u039f\u0393\u039f\u03a3", "\u03c3\u03b1\u03b2\u03b3\u03b4"},
                     {"\u03bb\u03bf\u03b3\u03bf\u03c2", "\u03c3\u03b1"},
                     {1, 1},
                     {}},
        AlphabetCase{"TurkishIWithoutTheLanguage",
                     {"\u0130STANBUL", "IRMAKxxx"},
                     {"istanbul", "\u0131rmak", "irmak"},
                     {0, 0, 1},
                     {}},
        AlphabetCase{"TurkishIWithTheLanguage",
                     {"\u0130STANBUL", "IRMAKxxx"},
                     {"istanbul", "\u0131rmak", "irmak"},
                     {1, 1, 0},
                     {.turkish = true}},
        AlphabetCase{"Russian",
                     {"\u0401\u0416\u0418\u041a", "\u043a\u0438\u0436\u0451"},
                     {"\u0451\u0436\u0438\u043a", "\u0416\u0418"},
                     {2, 4},
                     {}},
        AlphabetCase{"HebrewFinalLettersAreTheirOwn",
                     {"\u05e9\u05dc\u05d5\u05dd", "\u05de\u05d5\u05dc\u05e9"},
                     {"\u05e9\u05dc\u05d5\u05dd", "\u05e9\u05dc\u05d5\u05de"},
                     {1, 1},
                     {}},
        AlphabetCase{"Arabic",
                     {"\u0633\u0644\u0627\u0645", "\u0645\u0644\u0633\u0627"},
                     {"\u0633\u0644\u0627\u0645", "\u0644\u0644"},
                     {1, 2},
                     {}},
        AlphabetCase{
            "HindiConjuncts",
            {"\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f", "\u092f\u0915\u094d\u0937\u0915"},
            {"\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f", "\u0915\u094d\u0937", "\u0915",
             "\u0924\u094d\u0930"},
            {1, 2, 1, 0},
            {}},
        AlphabetCase{
            "Thai",
            {"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35", "\u0e14\u0e35\u0e2a\u0e27\u0e31\u0e2a"},
            {"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35", "\u0e27"},
            {2, 0},
            {}},
        AlphabetCase{"KoreanFromJamo",
                     {"\u1112\u1161\u11ab\u1100\u116e\u11a8\uc5b4", "\uc5b4\uad6d\ud55c"},
                     {"\ud55c\uad6d\uc5b4", "\ud55c\uad6d"},
                     {2, 4},
                     {}},
        AlphabetCase{"JapaneseKana",
                     {"\u3072\u3089\u304b\u3099\u306a", "\u306a\u304c\u3089\u3072"},
                     {"\u3072\u3089\u304c\u306a", "\u304b"},
                     {2, 0},
                     {}},
        AlphabetCase{"Chinese",
                     {"\u4e2d\u6587\u5b57", "\u5b57\u6587\u4e2d", "\u6587\u5b57\u4e2d"},
                     {"\u4e2d\u6587", "\u6587\u5b57"},
                     {5, 7},
                     {}},
        AlphabetCase{"WordsWithSpacesAndHyphens",
                     {"icecream", "jackolan"},
                     {"ice cream", "Jack-o'", "ice-cream!"},
                     {1, 1, 0},
                     {}},
        AlphabetCase{"HolesBreakWords", {"ab.ab", "b..ba"}, {"ab", "abab", "bb"}, {6, 0, 4}, {}},
        // P with a stroke is a letter of its own, whose key begins with the byte of p.
        AlphabetCase{"AMarkedLetterBesideItsPlainOne",
                     {"LEP\u0336P\u0336VWVcatOPXZ"},
                     {"VWVcatOPXZ", "OPXZ", "p\u0336p\u0336", "pp"},
                     {1, 1, 2, 0},
                     {}}),
    [](const testing::TestParamInfo<AlphabetCase> &info) { return info.param.name; });

// A grid of thousands of distinct letters, with more distinct letters in its words than one
// search codes: every occurrence is still found.
TEST(Alphabets, AGridOfThousandsOfChineseCharacters) {
  // The grid is 60 by 60, that is 3600 cells.
  const int side = 60;
  std::vector<std::string> rows;
  std::vector<std::string> words;
  std::string all;
  for (int r = 0; r < side; ++r) {
    std::string row;
    for (int c = 0; c < side; ++c) {
      // Each code is U+4E00 plus a value from 0 to 2999, chosen from the row and column. Letters
      // therefore repeat across the grid, and the assert below checks that more than 1000 of them
      // are distinct.
      const char32_t code = U'\u4e00' + static_cast<char32_t>((r * 7919 + c * 104729) % 3000);
      std::string letter;
      // Every code lies in the three-byte UTF-8 range, so a lead byte with the top four bits and
      // two continuation bytes of six bits each encode it.
      letter += static_cast<char>(0xE0 | (code >> 12));
      letter += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      letter += static_cast<char>(0x80 | (code & 0x3F));
      row += letter;
    }
    rows.push_back(row);
  }
  // Words of three letters read down the grid's columns, and as many made up.
  for (int c = 0; c < side; ++c) {
    // lettersOf splits row c back into its 60 letters. The first word is that row's first three
    // letters, so it reads at least once; the second joins letters 3, 5 and 7.
    const std::vector<std::string> first = lettersOf(rows[static_cast<size_t>(c)]);
    words.push_back(first[0] + first[1] + first[2]);
    words.push_back(first[3] + first[5] + first[7]);
  }
  const Puzzle puzzle = puzzleOf(rows, words);
  // The grid's alphabet holds more than 1000 distinct letters.
  ASSERT_GT(puzzle.grid.alphabet().size(), 1000U);
  // This local set collects the distinct letters of all 120 words, and within this test it hides
  // the function of the same name.
  std::set<std::string> wordLetters;
  for (const std::string &word : words) {
    const std::vector<std::string> letters = lettersOf(word);
    wordLetters.insert(letters.begin(), letters.end());
  }
  ASSERT_GT(wordLetters.size(), 228U); // more than one search codes
  // Default matching on both sides; each of the 120 words must get the reference's places.
  const auto expected = referenceSolve(puzzle);
  const Solution solution = solve(puzzle);
  for (size_t k = 0; k < words.size(); ++k) {
    EXPECT_EQ(solution[k].places, expected[k]) << k;
  }
}

} // namespace
