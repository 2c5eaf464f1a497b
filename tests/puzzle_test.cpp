// Tests of word_puzzle: the program on bundled and hand-made puzzles, every input error,
// the letter check that guards against hash collisions, and a randomized comparison of the
// solver with a brute-force one.
#include "cli_case.h"
#include "scratch_dir.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kExamples = EXAMPLES_DIR;

class WordPuzzle : public testing::TestWithParam<CliCase> {};

TEST_P(WordPuzzle, Run) { expectRun(WORD_PUZZLE, GetParam()); }

CliCase badInput(const std::string &name, const std::string &input, const std::string &err) {
  return {name, {}, input, "", "word_puzzle: stdin" + err + "\n", 1};
}

const std::string kAnimals = "tiger: row 9, column 4, right\n"
                             "Zebra: row 6, column 7, left\n"
                             "HORSE: row 5, column 10, down\n"
                             "eagle: row 8, column 2, up\n"
                             "Panda: row 1, column 3, down-right\n"
                             "SHARK: row 5, column 5, up-left\n"
                             "otter: row 5, column 6, up-right\n"
                             "Mouse: row 4, column 10, down-left\n"
                             "LION: row 1, column 6, right\n"
                             "snake: row 2, column 1, down\n"
                             "Camel: row 8, column 5, left\n"
                             "BEAR: row 10, column 6, up-right\n"
                             "\n"
                             "K.P..LIONR\n"
                             "SR.A....E.\n"
                             "N.A.N..T..\n"
                             "AE.H.DT..M\n"
                             "KL..SOA.OH\n"
                             "EGARBEZU.O\n"
                             ".A....S.RR\n"
                             "LEMACE.A.S\n"
                             "...TIGER.E\n"
                             ".....B....\n";

const std::string kRepeats = "level: row 1, column 1, right; row 1, column 5, left\n"
                             "noon: row 2, column 1, right; row 2, column 4, left\n"
                             "abba: row 3, column 1, right; row 3, column 4, left\n"
                             "cat: row 4, column 4, right\n"
                             "racecar: row 6, column 1, right; row 6, column 7, left\n"
                             "sees: row 7, column 4, right; row 7, column 7, left\n"
                             "dog: row 7, column 1, right\n"
                             "zebra: not found\n"
                             "q: row 4, column 8, right\n"
                             "ice cream: not found\n"
                             "levels: not found\n"
                             "CAT: row 4, column 4, right\n"
                             "\n"
                             "LEVEL...\n"
                             "NOON....\n"
                             "ABBA....\n"
                             "...CAT.Q\n"
                             "........\n"
                             "RACECAR.\n"
                             "DOGSEES.\n"
                             "........\n";

std::string fileContents(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordPuzzle,
    testing::Values(
        CliCase{"AllEightDirections", {kExamples + "/animals.txt"}, "", kAnimals},
        CliCase{"RepeatsPalindromesAndAbsentWords", {kExamples + "/repeats.txt"}, "", kRepeats},
        CliCase{"StandardInput", {}, fileContents(kExamples + "/repeats.txt"), kRepeats},
        CliCase{"DashIsStandardInput", {"-"}, fileContents(kExamples + "/repeats.txt"), kRepeats},
        CliCase{"CrLfLineEnds",
                {},
                "ab\r\ncd\r\n\r\nDA\r\n",
                "DA: row 2, column 2, up-left\n\na.\n.d\n"},
        CliCase{"OneByOne",
                {},
                "x\n\nx\ny\nxx\n",
                "x: row 1, column 1, right\ny: not found\nxx: not found\n\nx\n"},
        CliCase{"CaseIsIgnoredAndWordsShownAsGiven",
                {},
                "aB\ncD\n\nAb\nbD\n",
                "Ab: row 1, column 1, right\nbD: row 1, column 2, down\n\naB\n.D\n"},
        CliCase{"NonLetterWordsAndBytesAreNotFound",
                {},
                "ab\ncd\n\na\xE9\nb d\n",
                "a\xE9: not found\nb d: not found\n\n..\n..\n"},
        badInput("EmptyFirstLine", "\nab\n",
                 ":1: empty grid: the first line must be the first row of letters"),
        badInput("ShortRow", "abc\nab\nabc\n\nx\n", ":2: row has 2 letters, expected 3"),
        badInput("LongRow", "ab\nabc\n\nx\n", ":2: row has 3 letters, expected 2"),
        badInput("TooFewRows", "abc\nabc\n\nx\n", ":3: grid has 2 rows, expected 3 (a square)"),
        badInput("TooManyRows", "ab\nab\nab\n\nx\n",
                 ":3: expected an empty line after 2 rows; the grid is 2 letters wide, so it must "
                 "be 2 rows high"),
        badInput("DigitInTheGrid", "ab\na1\n\nx\n", ":2: '1' in the grid is not a letter"),
        badInput("SpaceInTheGrid", "ab\na \n\nx\n", ":2: ' ' in the grid is not a letter"),
        badInput("ZeroByteInTheGrid", std::string("ab\na\0\n\nx\n", 9),
                 ":2: byte \\x00 in the grid is not a letter"),
        badInput("NonAsciiInTheGrid", "ab\na\xE9\n\nx\n",
                 ":2: byte \\xe9 in the grid is not a letter"),
        badInput("EndsAfterTheGrid", "ab\nab\n",
                 ":2: missing the empty line and the words after the grid"),
        badInput("NoWords", "ab\nab\n\n\n  \n", ": no words after the grid"),
        badInput("EndsInTheGrid", "abc\nabc", ":2: grid has 2 rows, expected 3 (a square)")),
    cliCaseName);

TEST(WordPuzzleCommandLine, HelpUsageAndFiles) {
  ProcessResult help = runProcess(WORD_PUZZLE, {"--help"});
  EXPECT_EQ(help.out.rfind("Usage: word_puzzle [FILE]\n", 0), 0u) << help.out;
  EXPECT_EQ(help.exitStatus, 0);

  for (const auto &args : {std::vector<std::string>{"-x"}, std::vector<std::string>{"a", "b"}}) {
    ProcessResult usage = runProcess(WORD_PUZZLE, args);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, help.out);
    EXPECT_EQ(usage.exitStatus, 1);
  }

  ProcessResult missing = runProcess(WORD_PUZZLE, {"/nonexistent/animals.txt"});
  EXPECT_EQ(missing.err, "word_puzzle: /nonexistent/animals.txt: No such file or directory\n");
  EXPECT_EQ(missing.exitStatus, 1);

  ProcessResult directory = runProcess(WORD_PUZZLE, {kExamples});
  EXPECT_EQ(directory.err, "word_puzzle: " + kExamples + ": cannot read the puzzle\n");
  EXPECT_EQ(directory.exitStatus, 1);

  const ScratchDir scratch;
  const std::string path = scratch.write("bad.txt", "abcd\nabcd\nabc\nabcd\n\nx\n");
  ProcessResult bad = runProcess(WORD_PUZZLE, {path});
  EXPECT_EQ(bad.err, "word_puzzle: " + path + ":3: row has 3 letters, expected 4\n");
}

TEST(WordPuzzleCommandLine, HugeInputs) {
  const std::string longLine(1 << 20, 'a');
  ProcessResult huge = runProcess(WORD_PUZZLE, {}, longLine + "\n");
  EXPECT_EQ(huge.err,
            "word_puzzle: stdin:1: grid rows of more than 5000 letters are not supported\n");
  EXPECT_EQ(huge.exitStatus, 1);

  // A 2000 x 2000 grid with a word planted along its main diagonal, and a huge word.
  const int side = 2000;
  std::string input;
  for (int r = 0; r < side; ++r) {
    std::string row(side, 'b');
    row[r] = 'a';
    input += row + "\n";
  }
  input += "\naaaa\n" + longLine + "\n";
  ProcessResult big = runProcess(WORD_PUZZLE, {}, input);
  EXPECT_EQ(big.exitStatus, 0) << big.err;
  EXPECT_EQ(big.out.substr(0, big.out.find("\n\n") + 1),
            "aaaa: row 1997, column 1997, down-right; row 2000, column 2000, up-left\n" + longLine +
                ": not found\n");
}

// The side limit: a grid of 5000 x 5000 is solved, one of 5001 refused at its first row.
TEST(WordPuzzleCommandLine, SideLimitIsFiveThousand) {
  for (const size_t side : {size_t{5000}, size_t{5001}}) {
    std::string input;
    for (size_t r = 0; r < side; ++r) {
      input += std::string(side, 'a') + "\n";
    }
    input += "\nb\n";
    const ProcessResult result = runProcess(WORD_PUZZLE, {}, input);
    if (side == 5000) {
      EXPECT_EQ(result.exitStatus, 0) << result.err;
      EXPECT_EQ(result.out.size(), std::string("b: not found\n\n").size() + side * (side + 1));
      EXPECT_EQ(result.out.substr(0, 16), "b: not found\n\n..");
    } else {
      EXPECT_EQ(result.err,
                "word_puzzle: stdin:1: grid rows of more than 5000 letters are not supported\n");
      EXPECT_EQ(result.exitStatus, 1);
    }
  }
}

// On a terminal every letter is shown, the found ones highlighted; with NO_COLOR set to
// something, the found letters are shown alone, as in a file.
TEST(WordPuzzleCommandLine, TerminalHighlightsFoundLetters) {
  struct Case {
    std::string noColor;
    std::string grid;
  };
  const std::string bold = "\033[1;32m", plain = "\033[0m";
  for (const Case &c :
       {Case{"", bold + "a" + plain + bold + "b" + plain + "\ncd\n"}, Case{"1", "ab\n..\n"}}) {
    ProcessOptions options;
    options.input = "ab\ncd\n\nab\n";
    options.stdoutTerminal = true;
    options.environment = {"NO_COLOR=" + c.noColor};
    const ProcessResult result = runProcess(WORD_PUZZLE, {}, options);
    EXPECT_EQ(result.out, "ab: row 1, column 1, right\n\n" + c.grid) << "NO_COLOR=" << c.noColor;
    EXPECT_EQ(result.exitStatus, 0);
  }
}

TEST(OccursAt, RejectsAMatchWhoseLettersDiffer) {
  const std::vector<std::string> letters{"cat", "dog", "eel"};
  EXPECT_TRUE(occursAt(letters, "cat", Found{0, 0, 1}));
  EXPECT_TRUE(occursAt(letters, "cde", Found{0, 0, 3}));
  EXPECT_TRUE(occursAt(letters, "loc", Found{2, 2, 6}));
  // A record as a hash collision would give it: right place and direction, other letters.
  EXPECT_FALSE(occursAt(letters, "cab", Found{0, 0, 1}));
  EXPECT_FALSE(occursAt(letters, "cats", Found{0, 0, 1})) << "runs off the grid";
  EXPECT_FALSE(occursAt(letters, "cat", Found{0, 0, 9})) << "no such direction";
  EXPECT_FALSE(occursAt(letters, "cat", Found{-1, 0, 1}));
}

// --- randomized comparison -----------------------------------------------------------------

// For each word: in direction order, the last start cell in row-major order from which the
// word reads in that direction; a one-letter word only once.
std::vector<std::vector<Found>> bruteForce(const std::vector<std::string> &grid,
                                           const std::vector<std::string> &words) {
  const int side = static_cast<int>(grid.size());
  std::vector<std::vector<Found>> results(words.size());
  for (size_t k = 0; k < words.size(); ++k) {
    for (int32_t dir = 1; dir <= 8; ++dir) {
      Found last{-1, -1, 0};
      for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
          if (occursAt(grid, words[k], Found{r, c, dir})) {
            last = Found{r, c, dir};
          }
        }
      }
      if (last.dir != 0 && !(words[k].size() == 1 && !results[k].empty())) {
        results[k].push_back(last);
      }
    }
  }
  return results;
}

TEST(RandomizedPuzzles, SolverAgreesWithBruteForce) {
  std::mt19937 random(42);
  for (int round = 0; round < 150; ++round) {
    const int side = 1 + static_cast<int>(random() % 14);
    const int alphabet = 2 + static_cast<int>(random() % 4);
    Puzzle puzzle;
    for (int r = 0; r < side; ++r) {
      std::string row;
      for (int c = 0; c < side; ++c) {
        row += static_cast<char>('a' + random() % alphabet);
      }
      puzzle.rows.push_back(row);
    }
    for (int k = 0; k < 15; ++k) {
      // Half the words are read off the grid in a random direction, so every direction
      // gets planted words; the rest are random and mostly absent.
      const int length = 1 + static_cast<int>(random() % (side + 2));
      std::string word;
      const GridStep step = directionStep(1 + static_cast<int32_t>(random() % 8));
      int r = static_cast<int>(random() % side), c = static_cast<int>(random() % side);
      const bool planted = random() % 2 == 0;
      for (int i = 0; i < length; ++i, r += step.rows, c += step.cols) {
        const bool inside = r >= 0 && r < side && c >= 0 && c < side;
        word +=
            planted && inside ? puzzle.rows[r][c] : static_cast<char>('a' + random() % alphabet);
      }
      puzzle.words.push_back(random() % 3 == 0
                                 ? std::string(1, static_cast<char>(word[0] - 32)) + word.substr(1)
                                 : word);
    }
    std::vector<std::string> lowerWords;
    for (const std::string &word : puzzle.words) {
      std::string lower = word;
      lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
      lowerWords.push_back(lower);
    }
    const auto expected = bruteForce(puzzle.rows, lowerWords);
    const auto actual = solvePuzzle(puzzle);
    for (size_t k = 0; k < puzzle.words.size(); ++k) {
      ASSERT_EQ(actual[k].size(), expected[k].size())
          << "round " << round << " word " << puzzle.words[k];
      for (size_t i = 0; i < expected[k].size(); ++i) {
        EXPECT_EQ(actual[k][i].row, expected[k][i].row);
        EXPECT_EQ(actual[k][i].col, expected[k][i].col);
        EXPECT_EQ(actual[k][i].dir, expected[k][i].dir);
      }
    }
  }
}

} // namespace
