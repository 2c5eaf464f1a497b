// Tests of word_puzzle make: puzzles made from many random word lists, each solved by the
// letter-by-letter reference (every word exactly once); the same seed making the same bytes;
// the placement directions; and every error of the command line and the word list.
#include "cli_case.h"
#include "labkit/wordsearch.h"
#include "reference_solver.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace labkit::wordsearch;

WordList wordList(const std::vector<std::string> &words) {
  WordList list;
  for (const std::string &word : words) {
    list.push_back(Word{word, static_cast<long>(list.size()) + 1});
  }
  return list;
}

// True when the places are one occurrence: one place, or a palindrome's two readings of the
// same cells.
bool oneOccurrence(const std::vector<Place> &places, size_t length) {
  if (places.size() == 1) {
    return true;
  }
  if (places.size() != 2) {
    return false;
  }
  const Cell last = places[0].letter(static_cast<int>(length) - 1);
  const Direction back = static_cast<Direction>(static_cast<int>(places[0].direction) % 2 == 1
                                                    ? static_cast<int>(places[0].direction) + 1
                                                    : static_cast<int>(places[0].direction) - 1);
  return places[1] == Place{last.row, last.column, back};
}

// The made puzzle is in word_puzzle's form and the reference finds every word exactly once.
void expectWellMade(const Puzzle &puzzle, const std::vector<std::string> &words,
                    const std::string &what) {
  ASSERT_EQ(puzzle.words, wordList(words)) << what;
  for (const std::string &row : rowsOf(puzzle.grid)) {
    ASSERT_EQ(row.size(), static_cast<size_t>(puzzle.grid.rows())) << what;
    ASSERT_TRUE(std::all_of(row.begin(), row.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        << what << ": " << row;
  }
  const auto places = referenceSolve(puzzle);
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
    std::set<std::vector<std::string>> seen;
    while (static_cast<int>(words.size()) < count) {
      const std::string word = randomWord(random, 3, std::min(9, side));
      if (seen.insert(referenceKeys(word)).second) {
        words.push_back(word);
      }
    }
    MakeOptions options;
    options.side = side;
    options.seed = static_cast<uint64_t>(round);
    options.directions = directionSets()[static_cast<size_t>(round) % directionSets().size()];
    const Result<Puzzle> puzzle = makePuzzle(wordList(words), options, "list");
    const std::string what = "round " + std::to_string(round);
    ASSERT_TRUE(puzzle) << what << puzzle.error().message;
    ASSERT_EQ(puzzle->grid.rows(), side) << what;
    expectWellMade(*puzzle, words, what);
  }
}

// Makes the words into a puzzle with each seed from 0 to seeds - 1 (the side and directions
// the maker's own) and checks each puzzle.
void expectMadeWithEverySeed(const std::vector<std::string> &words, uint64_t seeds) {
  for (uint64_t seed = 0; seed < seeds; ++seed) {
    MakeOptions options;
    options.seed = seed;
    const Result<Puzzle> puzzle = makePuzzle(wordList(words), options, "list");
    ASSERT_TRUE(puzzle) << puzzle.error().message;
    expectWellMade(*puzzle, words, "seed " + std::to_string(seed));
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
    options.directions = *directionSetNamed("straight");
    const Result<Puzzle> puzzle = makePuzzle(wordList(words), options, "list");
    if (puzzle) {
      expectWellMade(*puzzle, words, "seed " + std::to_string(seed));
    } else {
      EXPECT_EQ(puzzle.error().message.rfind("no placement found", 0), 0u)
          << puzzle.error().message;
    }
  }
}

// Each direction set by name: every placed word reads in one of its directions, and over a
// few seeds the words take every one of them.
TEST(Maker, PlacesWordsInEveryDirectionOfTheChosenSetAndNoOther) {
  using D = Direction;
  struct Case {
    std::string set;
    std::set<Direction> directions;
  };
  const std::vector<std::string> words = {"apple",  "banana", "cherry", "damson", "elder",
                                          "feijoa", "guava",  "hazel",  "jujube", "kiwi"};
  const Case cases[] = {
      {"straight", {D::kRight, D::kDown}},
      {"forward", {D::kRight, D::kDown, D::kDownRight, D::kUpRight}},
      {"all", std::set<Direction>(std::begin(kAllDirections), std::end(kAllDirections))}};
  for (const Case &c : cases) {
    ASSERT_NE(directionSetNamed(c.set), nullptr) << c.set;
    std::set<Direction> used;
    for (uint64_t seed = 0; seed < 10; ++seed) {
      MakeOptions options;
      options.seed = seed;
      options.directions = *directionSetNamed(c.set);
      const Result<Puzzle> puzzle = makePuzzle(wordList(words), options, "list");
      ASSERT_TRUE(puzzle) << puzzle.error().message;
      const auto places = referenceSolve(*puzzle);
      for (size_t k = 0; k < words.size(); ++k) {
        ASSERT_EQ(places[k].size(), 1u) << words[k];
        EXPECT_EQ(c.directions.count(places[k][0].direction), 1u)
            << c.set << ": " << words[k] << " reads " << nameOf(places[k][0].direction);
        used.insert(places[k][0].direction);
      }
    }
    EXPECT_EQ(used, c.directions) << c.set;
  }
  EXPECT_EQ(directionSetNamed("up"), nullptr);
}

// A word is drawn among all the places where it fits, the grid's edges included: a word as
// long as the side takes, over enough seeds, every row to the right and every column down.
TEST(Maker, DrawsEveryPlaceWhereAWordFits) {
  std::set<std::pair<int, int>> starts; // (row, column) of a right reading, (-1 - column, 0) down
  for (uint64_t seed = 0; seed < 60; ++seed) {
    MakeOptions options;
    options.side = 5;
    options.seed = seed;
    options.directions = *directionSetNamed("straight");
    const Result<Puzzle> puzzle = makePuzzle(wordList({"abcde"}), options, "list");
    ASSERT_TRUE(puzzle) << puzzle.error().message;
    const Place place = referenceSolve(*puzzle)[0].at(0);
    starts.insert(place.direction == Direction::kRight ? std::pair{place.row, place.column}
                                                       : std::pair{-1 - place.column, 0});
  }
  EXPECT_EQ(starts.size(), 10u);
}

TEST(Maker, TheSameSeedMakesTheSamePuzzle) {
  const WordList list = wordList({"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf"});
  MakeOptions options;
  options.seed = 12345;
  const Result<Puzzle> first = makePuzzle(list, options), second = makePuzzle(list, options);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(rowsOf(first->grid), rowsOf(second->grid));
  options.seed = 54321;
  const Result<Puzzle> other = makePuzzle(list, options);
  ASSERT_TRUE(other);
  EXPECT_NE(rowsOf(first->grid), rowsOf(other->grid));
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
        makeError("EveryLetterIsAWord", {},
                  "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np\nq\nr\ns\nt\nu\nv\nw\nx\ny\nZ\n",
                  "stdin: every letter that could fill a cell completes one of the words: no side "
                  "can hold them exactly once"),
        makeError("PuzzleGivenToMake", {}, "ab\ncd\n\nab\n",
                  "stdin: this is a puzzle (a grid, an empty line and words), not a word list; "
                  "to solve it, run 'word_puzzle FILE'"),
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

// The smallest side is a side like another.
TEST(MakeCommandLineRuns, SideOfOne) {
  expectRun(WORD_PUZZLE,
            CliCase{"SideOfOne", {"make", "--side", "1", "--seed", "1"}, "x\n", "X\n\nx\n"});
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
