// Tests of word_puzzle check and of what the maker keeps out of a grid: each word's count, the
// avoided words a grid spells (and those the list brings), the leftover letters, the exit
// status that scripts read; the avoid lists and the hidden message of make.
#include "cli_case.h"
#include "labkit/wordsearch.h"
#include "reference_solver.h"
#include "sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace labkit::wordsearch;

// A grid where "cat" reads once, "dog" twice, "owl" nowhere, "level" once both ways; it spells
// "rat" (avoided) and "ate", which lies inside the listed "late".
const std::string kPuzzle = "CATXLEVEL\n"
                            "DOGRATQZZ\n"
                            "DOGLATEQQ\n"
                            "\n"
                            "cat\ndog\nowl\nlevel\nlate\n";

class Check : public testing::TestWithParam<CliCase> {};

TEST_P(Check, Run) { expectRun(WORD_PUZZLE, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Check,
    testing::Values(
        CliCase{"EveryFaultAndTheLeftoverLetters",
                {"check", "--avoid", "none", "--avoid", AVOID_FILE},
                kPuzzle,
                "cat: once: row 1, column 1, right\n"
                "dog: 2 times: row 2, column 1, right; row 3, column 1, right\n"
                "owl: missing\n"
                "level: once: row 1, column 5, right; row 1, column 9, left\n"
                "late: once: row 3, column 4, right\n"
                "avoided: rat: row 2, column 4, right\n"
                "avoided but listed: ate\n"
                "leftover letters: XRATQZZQQ\n"
                "1 missing word, 1 repeated word, 1 avoided word spelled\n",
                "",
                1},
        CliCase{"APalindromeCountsItsPlacesNotItsReadings",
                {"check", "--avoid=none"},
                "BABXBAB\nXXXXXXX\nBABXXXX\n\nbab\n",
                "bab: 3 times: row 1, column 1, right; row 1, column 3, left; row 1, column 5, "
                "right; row 1, column 7, left; row 3, column 1, right; row 3, column 3, left\n"
                "leftover letters: XXXXXXXXXXXX\n1 repeated word\n",
                "",
                1},
        CliCase{"Json",
                {"check", "--json", "--avoid=none"},
                "AB\nCD\n\nab\nbd\n",
                "{\"passes\": true, \"words\": [\n"
                "  {\"word\": \"ab\", \"count\": 1, \"occurrences\": [{\"row\": 1, \"column\": 1, "
                "\"direction\": \"right\"}]},\n"
                "  {\"word\": \"bd\", \"count\": 1, \"occurrences\": [{\"row\": 1, \"column\": 2, "
                "\"direction\": \"down\"}]}\n"
                "], \"avoided\": [], \"allowed\": [], \"leftover\": \"C\"}\n"},
        CliCase{"ShapedAndUnicode",
                {"check"},
                "\u0416\u0418.\n.\u0416\u0418\n\n\u0436\u0438\n",
                "\u0436\u0438: 3 times: row 1, column 1, right; row 2, column 2, right; row 2, "
                "column 2, up\n"
                "leftover letters: \n1 repeated word\n",
                "",
                1},
        CliCase{"NoSheetFormat",
                {"check", "--svg"},
                kPuzzle,
                "",
                "word_puzzle: unrecognized option '--svg'\nTry 'word_puzzle --help' for more "
                "information.\n",
                1},
        CliCase{"MissingAvoidList",
                {"check", "--avoid", "/nonexistent/list.txt"},
                kPuzzle,
                "",
                "word_puzzle: /nonexistent/list.txt: No such file or directory\n",
                1}),
    cliCaseName);

TEST(Check, PassesAPuzzleThatMakeMade) {
  const ProcessResult made = runProcess(
      WORD_PUZZLE, {"make", "--seed", "3", "--shape", "circle", "--message", "well done"},
      "giraffe\nelephant\nzebra\nlion\ntiger\nhippo\n");
  ASSERT_EQ(made.exitStatus, 0) << made.err;
  const ProcessResult checked = runProcess(WORD_PUZZLE, {"check"}, made.out);
  EXPECT_EQ(checked.exitStatus, 0) << checked.out;
  EXPECT_NE(checked.out.find("leftover letters: WELLDONE"), std::string::npos) << checked.out;
  EXPECT_NE(checked.out.find("every word once, nothing avoided spelled\n"), std::string::npos);
}

TEST(Avoid, TheDefaultListIsReadAndHoldsOnlyLetters) {
  const WordList &list = defaultAvoidList();
  EXPECT_GT(list.size(), 300U);
  for (const Word &word : list) {
    EXPECT_EQ(firstNonLetter(wordLetters(word.text)), "") << word.text;
  }
}

// A seed whose fill spells a word; avoided, the same seed makes a grid that spells it nowhere.
TEST(Avoid, TheMakerKeepsAnAvoidedWordOutOfTheFill) {
  const WordList words = wordList({"ant", "bee", "cat", "dog", "eel", "fox", "gnu", "hen"});
  MakeOptions options;
  options.seed = 11;
  options.side = 9;
  const Puzzle plain = puzzleMade(words, options).value();
  // Three fill letters in a row: the first reading right of the top row that no listed word
  // brings.
  std::string spelled;
  for (int c = 0; c + 3 <= plain.grid.columns() && spelled.empty(); ++c) {
    const std::string reading =
        plain.grid.letter({0, c}) + plain.grid.letter({0, c + 1}) + plain.grid.letter({0, c + 2});
    spelled = avoidedWords(wordList({reading}), words, {}).empty() ? "" : reading;
  }
  ASSERT_FALSE(spelled.empty());
  ASSERT_FALSE(passes(auditPuzzle(plain, wordList({spelled}))));
  options.avoid = wordList({spelled});
  const Puzzle clean = puzzleMade(words, options).value();
  EXPECT_TRUE(passes(auditPuzzle(clean, wordList({spelled})))) << spelled;
}

// Which words of an avoid list a list brings: those inside a listed word read either way,
// letter by letter as they match (a letter of several code points is one letter).
TEST(Avoid, TheListBringsTheWordsInsideItsOwn) {
  struct Case {
    std::vector<std::string> listed, avoid, avoided;
    Matching matching;
  };
  const Case cases[] = {
      {{"late", "dog"}, {"ate", "eta", "LATE", "rat", "at", "lated"}, {"rat", "lated"}, {}},
      {{"café"}, {"fé", "fe", "éfac"}, {"fe"}, {}},
      {{"café"}, {"fé", "fe", "éfac"}, {}, {false, true}},
      {{"año"}, {"an", "ño", "n"}, {"an", "n"}, {false, true}},
      {{"क्षमा"}, {"क", "मा", "क्ष"}, {"क"}, {}},
      {{"ab", "cd"}, {"bc", "dc", "abcd"}, {"bc", "abcd"}, {}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> avoided;
    for (const Word &word : avoidedWords(wordList(c.avoid), wordList(c.listed), c.matching)) {
      avoided.push_back(word.text);
    }
    EXPECT_EQ(avoided, c.avoided) << c.listed[0];
  }
}

// A listed word on an avoid list is placed, and the audit says the list brings it.
TEST(Avoid, AListedWordIsPlacedAndReported) {
  MakeOptions options;
  options.avoid = wordList({"cat", "owl"});
  const Puzzle made = puzzleMade(wordList({"cat", "dog"}), options).value();
  const Audit audit = auditPuzzle(made, *options.avoid);
  EXPECT_TRUE(passes(audit));
  ASSERT_EQ(audit.allowed.size(), 1U);
  EXPECT_EQ(audit.allowed[0].text, "cat");
}

TEST(Message, FillsTheFirstFreeCellsOrSaysWhichSideWouldHoldIt) {
  MakeOptions options;
  options.message = "Top secret";
  options.seed = 5;
  const Puzzle made = puzzleMade(wordList({"apple", "pear", "plum"}), options).value();
  EXPECT_EQ(auditPuzzle(made, {}).leftover.substr(0, 9), "TOPSECRET");
  options.side = 4;
  EXPECT_EQ(puzzleMade(wordList({"pear", "plum"}), options).error().message,
            "words: the message has 9 letters, more than the 8 cells that the words leave on a "
            "side of 4; a side of 5 would hold it");
  options.message = "x1";
  EXPECT_EQ(puzzleMade(wordList({"pear"}), options).error().message,
            "the message: '1' is not a letter");
}

} // namespace
