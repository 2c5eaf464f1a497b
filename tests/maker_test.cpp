// Tests of word_puzzle make: puzzles made from many random word lists, each solved by the
// letter-by-letter reference (every word exactly once); the same seed making the same bytes;
// the placement directions; and every error of the command line and the word list.
#include "cli_case.h"
#include "maker.h"
#include "reference_solver.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

WordList wordList(const std::vector<std::string> &words) {
  WordList list{words, {}};
  for (size_t k = 0; k < words.size(); ++k) {
    list.lines.push_back(static_cast<long>(k) + 1);
  }
  return list;
}

// True when the places are one occurrence: one place, or a palindrome's two readings of the
// same cells.
bool oneOccurrence(const std::vector<Found> &places, size_t length) {
  if (places.size() == 1) {
    return true;
  }
  if (places.size() != 2) {
    return false;
  }
  const GridStep step = directionStep(places[0].dir);
  const auto last = static_cast<int32_t>(length) - 1;
  const int32_t opposite = places[0].dir % 2 == 1 ? places[0].dir + 1 : places[0].dir - 1;
  return places[1] ==
         Found{places[0].row + last * step.rows, places[0].col + last * step.cols, opposite};
}

// The made puzzle is in word_puzzle's form and the reference finds every word exactly once.
void expectWellMade(const Puzzle &puzzle, const std::vector<std::string> &words,
                    const std::string &what) {
  ASSERT_EQ(puzzle.words, words) << what;
  for (const std::string &row : puzzle.rows) {
    ASSERT_EQ(row.size(), puzzle.rows.size()) << what;
    ASSERT_TRUE(std::all_of(row.begin(), row.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        << what << ": " << row;
  }
  const WordPlaces places = referenceSolve(puzzle);
  for (size_t k = 0; k < words.size(); ++k) {
    EXPECT_TRUE(oneOccurrence(places[k], words[k].size()))
        << what << ": '" << words[k] << "' occurs " << places[k].size() << " times";
  }
}

std::string randomWord(std::mt19937 &random, int shortest, int longest) {
  std::string word;
  const int length = shortest + static_cast<int>(random() % (longest - shortest + 1));
  for (int i = 0; i < length; ++i) {
    word += static_cast<char>((random() % 2 == 0 ? 'a' : 'A') + random() % 26);
  }
  return word;
}

// 200 lists of 5 to 60 words on sides 10 to 40, each made with its own seed.
TEST(Maker, EveryWordExactlyOnceAtScale) {
  std::mt19937 random(2026);
  for (int round = 0; round < 200; ++round) {
    const int side = 10 + static_cast<int>(random() % 31);
    const int most = std::min(60, side * side / 14);
    const int count = 5 + static_cast<int>(random() % (most - 4));
    std::vector<std::string> words;
    std::set<std::string> seen;
    while (static_cast<int>(words.size()) < count) {
      const std::string word = randomWord(random, 3, std::min(9, side));
      if (seen.insert(referenceLowerCase(word)).second) {
        words.push_back(word);
      }
    }
    MakeOptions options;
    options.side = side;
    options.seed = static_cast<uint64_t>(round);
    options.placement = static_cast<Placement>(round % 3);
    Puzzle puzzle;
    std::string error;
    const std::string what = "round " + std::to_string(round);
    ASSERT_TRUE(makePuzzle(wordList(words), "list", options, &puzzle, &error)) << what << error;
    ASSERT_EQ(puzzle.rows.size(), static_cast<size_t>(side)) << what;
    expectWellMade(puzzle, words, what);
  }
}

// Makes the words into a puzzle with each seed from 0 to seeds - 1 (the side and directions
// the maker's own) and checks each puzzle.
void expectMadeWithEverySeed(const std::vector<std::string> &words, uint64_t seeds) {
  for (uint64_t seed = 0; seed < seeds; ++seed) {
    MakeOptions options;
    options.seed = seed;
    Puzzle puzzle;
    std::string error;
    ASSERT_TRUE(makePuzzle(wordList(words), "list", options, &puzzle, &error)) << error;
    expectWellMade(puzzle, words, "seed " + std::to_string(seed));
  }
}

// Palindromes, words inside other words (brought by them), a word and its reverse, one-letter
// words: each still exactly once.
TEST(Maker, WordsThatReadInsideOthers) {
  expectMadeWithEverySeed(
      {"level", "eve", "cat", "tac", "concatenate", "x", "noon", "stats", "tat"}, 20);
}

// A word and its reverse: one placement shows both, each exactly once.
TEST(Maker, AWordAndItsReverseShareOnePlacement) {
  expectMadeWithEverySeed({"stressed", "desserts", "drawer", "reward"}, 10);
}

// Crowded grids, where placed words often spell a listed word by accident across each other
// (ABC then CDE in one row spells BCD): such tries fail the solver's proof and are made again.
TEST(Maker, TriesThatSpellAWordByAccidentAreMadeAgain) {
  const std::vector<std::string> words = {"abc", "cde", "bcd", "efa", "dea"};
  for (uint64_t seed = 0; seed < 40; ++seed) {
    MakeOptions options;
    options.side = 4;
    options.seed = seed;
    options.placement = Placement::kStraight;
    Puzzle puzzle;
    std::string error;
    if (makePuzzle(wordList(words), "list", options, &puzzle, &error)) {
      expectWellMade(puzzle, words, "seed " + std::to_string(seed));
    } else {
      EXPECT_EQ(error.rfind("no placement found", 0), 0u) << error;
    }
  }
}

// The directions a placed word may take: its place (or one of a palindrome's two) reads in
// one of them.
TEST(Maker, PlacesWordsOnlyInTheChosenDirections) {
  struct Case {
    Placement placement;
    std::set<int32_t> directions;
  };
  const std::vector<std::string> words = {"apple",  "banana", "cherry", "damson", "elder",
                                          "feijoa", "guava",  "hazel",  "jujube", "kiwi"};
  for (const Case &c :
       {Case{Placement::kStraight, {1, 3}}, Case{Placement::kForward, {1, 3, 5, 7}}}) {
    for (uint64_t seed = 0; seed < 10; ++seed) {
      MakeOptions options;
      options.seed = seed;
      options.placement = c.placement;
      Puzzle puzzle;
      std::string error;
      ASSERT_TRUE(makePuzzle(wordList(words), "list", options, &puzzle, &error)) << error;
      const WordPlaces places = referenceSolve(puzzle);
      for (size_t k = 0; k < words.size(); ++k) {
        ASSERT_EQ(places[k].size(), 1u) << words[k];
        EXPECT_EQ(c.directions.count(places[k][0].dir), 1u)
            << words[k] << " reads " << directionName(places[k][0].dir);
      }
    }
  }
}

TEST(Maker, TheSameSeedMakesTheSamePuzzle) {
  const WordList list = wordList({"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf"});
  MakeOptions options;
  options.seed = 12345;
  Puzzle first, second, other;
  std::string error;
  ASSERT_TRUE(makePuzzle(list, "list", options, &first, &error));
  ASSERT_TRUE(makePuzzle(list, "list", options, &second, &error));
  EXPECT_EQ(first.rows, second.rows);
  options.seed = 54321;
  ASSERT_TRUE(makePuzzle(list, "list", options, &other, &error));
  EXPECT_NE(first.rows, other.rows);
}

// --- the command line -----------------------------------------------------------------------

class MakeCommandLine : public testing::TestWithParam<CliCase> {};

TEST_P(MakeCommandLine, Run) { expectRun(WORD_PUZZLE, GetParam()); }

CliCase makeError(const std::string &name, const std::vector<std::string> &args,
                  const std::string &input, const std::string &err) {
  std::vector<std::string> all = {"make", "--seed", "1"};
  all.insert(all.end(), args.begin(), args.end());
  return {name, all, input, "", "word_puzzle: " + err + "\n", 1};
}

const std::string kTryHelp = "\nTry 'word_puzzle --help' for more information.";

INSTANTIATE_TEST_SUITE_P(
    Errors, MakeCommandLine,
    testing::Values(
        makeError("LongerThanTheSide", {"--side", "4"}, "cat\nhorse\n",
                  "stdin:2: 'horse' has 5 letters, more than the side of 4"),
        makeError("NotALetter", {}, "cat\n\nice cream\n", "stdin:3: ' ' in a word is not a letter"),
        makeError("DigitInAWord", {}, "r2d2\n", "stdin:1: '2' in a word is not a letter"),
        makeError("EmptyList", {}, "\n  \n", "stdin: no words to place"),
        makeError("Duplicate", {}, "cat\ndog\nCat\n",
                  "stdin:3: 'Cat' is listed twice (first on line 1)"),
        makeError("InsideTwice", {}, "ab\nabab\n",
                  "stdin:1: 'ab' lies more than once inside 'abab', so it cannot occur exactly "
                  "once"),
        makeError("InsideTwoWords", {}, "xab\nab\naby\n",
                  "stdin:2: 'ab' lies more than once inside 'xab', 'aby', so it cannot occur "
                  "exactly once"),
        makeError("NoPlacement", {"--side", "2"}, "ab\ncd\nef\n",
                  "no placement found that shows every word exactly once, after 100 tries on a "
                  "side of 2; try a larger side, such as --side 7"),
        makeError("BadSide", {"--side", "0"}, "cat\n",
                  "invalid side '0' (expected a whole number from 1 to 5000)"),
        makeError("SideTooLarge", {"--side=5001"}, "cat\n",
                  "invalid side '5001' (expected a whole number from 1 to 5000)"),
        makeError("BadSeed", {"--seed", "-1"}, "cat\n",
                  "invalid seed '-1' (expected a whole number from 0 to 18446744073709551615)"),
        makeError("BadDirections", {"--directions", "up"}, "cat\n",
                  "invalid directions 'up' (expected all, straight or forward)"),
        makeError("MissingValue", {"--side"}, "cat\n",
                  "option '--side' requires an argument" + kTryHelp),
        makeError("JsonIsForSolving", {"--json"}, "cat\n",
                  "unrecognized option '--json'" + kTryHelp),
        makeError("MissingFile", {"/nonexistent/words.txt"}, "",
                  "/nonexistent/words.txt: No such file or directory")),
    cliCaseName);

TEST(MakeCommandLineRuns, SeedIsPrintedAndMakesThePuzzleAgain) {
  const std::string words = "lion\ntiger\nbear\nwolf\nlynx\n";
  const ProcessResult drawn = runProcess(WORD_PUZZLE, {"make"}, words);
  ASSERT_EQ(drawn.exitStatus, 0) << drawn.err;
  const std::string prefix = "word_puzzle: made with --seed ";
  ASSERT_EQ(drawn.err.rfind(prefix, 0), 0u) << drawn.err;
  const std::string seed = drawn.err.substr(prefix.size(), drawn.err.size() - prefix.size() - 1);
  const ProcessResult again = runProcess(WORD_PUZZLE, {"make", "--seed", seed}, words);
  EXPECT_EQ(again.out, drawn.out);
  EXPECT_EQ(again.err, "");

  // What make writes, word_puzzle solves: every word found once.
  const ProcessResult solved = runProcess(WORD_PUZZLE, {}, drawn.out);
  ASSERT_EQ(solved.exitStatus, 0) << solved.err;
  EXPECT_EQ(std::count(solved.out.begin(), solved.out.end(), ';'), 0) << solved.out;
  EXPECT_EQ(solved.out.find("not found"), std::string::npos) << solved.out;
}

// The largest seed is a seed like another; one more is refused.
TEST(MakeCommandLineRuns, LargestSeed) {
  const ProcessResult largest =
      runProcess(WORD_PUZZLE, {"make", "--seed=18446744073709551615"}, "ox\n");
  EXPECT_EQ(largest.exitStatus, 0) << largest.err;
  EXPECT_EQ(largest.err, "");
  const ProcessResult beyond =
      runProcess(WORD_PUZZLE, {"make", "--seed", "18446744073709551616"}, "ox\n");
  EXPECT_EQ(beyond.err, "word_puzzle: invalid seed '18446744073709551616' (expected a whole "
                        "number from 0 to 18446744073709551615)\n");
  EXPECT_EQ(beyond.exitStatus, 1);
}

TEST(MakeCommandLineRuns, FileAndSheetOutputs) {
  const ScratchDir scratch;
  const std::string list = scratch.write("words.txt", "oak\r\nelm\r\n\r\nash\r\n");
  const ProcessResult text = runProcess(WORD_PUZZLE, {"make", "--seed", "3", list});
  ASSERT_EQ(text.exitStatus, 0) << text.err;
  EXPECT_EQ(text.out.substr(text.out.find("\n\n")), "\n\noak\nelm\nash\n");
  for (const char *format : {"--svg", "--html"}) {
    const ProcessResult sheet = runProcess(WORD_PUZZLE, {"make", "--seed", "3", format, list});
    EXPECT_EQ(sheet.exitStatus, 0) << sheet.err;
    EXPECT_NE(sheet.out.find("<svg"), std::string::npos) << format;
    EXPECT_EQ(sheet.out.find("<line"), std::string::npos) << format << ": a sheet shows no answers";
  }
}

} // namespace
