// Tests of word_puzzle make: puzzles made from many random word lists, each solved by the
// letter-by-letter reference (every word exactly once); the same seed making the same bytes;
// the placement directions; and every error of the command line and the word list.
#include "cli_case.h"
#include "labkit/wordsearch.h"
#include "reference_solver.h"
#include "scratch_dir.h"
#include "sheets.h"

#include <gtest/gtest.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace labkit::wordsearch;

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
      if (seen.insert(matchKeys(word, {})).second) {
        words.push_back(word);
      }
    }
    MakeOptions options;
    options.side = side;
    options.seed = static_cast<uint64_t>(round);
    options.directions = directionSets()[static_cast<size_t>(round) % directionSets().size()];
    const Result<Puzzle> puzzle = puzzleMade(wordList(words), options, "list");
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
    const Result<Puzzle> puzzle = puzzleMade(wordList(words), options, "list");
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
    const Result<Puzzle> puzzle = puzzleMade(wordList(words), options, "list");
    if (puzzle) {
      expectWellMade(*puzzle, words, "seed " + std::to_string(seed));
    } else {
      EXPECT_EQ(puzzle.error().message.rfind("no placement found", 0), 0u)
          << puzzle.error().message;
    }
  }
}

// Five fill letters and each doubled as a word: a cell must differ from its four neighbours
// filled before it (left, up-left, up, up-right), which always leaves a letter, so the fill
// needs to see every direction to make the first try good (a try that fails the proof is
// thrown away, and every try would fail).
TEST(Maker, TheFillSeesEveryDirection) {
  const std::vector<std::string> words = {"aa", "bb", "cc", "dd", "ee"};
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    MakeOptions options;
    options.side = 20;
    options.seed = seed;
    options.fill = "abcde";
    const Result<Puzzle> puzzle = puzzleMade(wordList(words), options, "list");
    ASSERT_TRUE(puzzle) << puzzle.error().message;
    expectWellMade(*puzzle, words, "seed " + std::to_string(seed));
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
      const Result<Puzzle> puzzle = puzzleMade(wordList(words), options, "list");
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
    const Result<Puzzle> puzzle = puzzleMade(wordList({"abcde"}), options, "list");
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
  const Result<Puzzle> first = puzzleMade(list, options), second = puzzleMade(list, options);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(rowsOf(first->grid), rowsOf(second->grid));
  options.seed = 54321;
  const Result<Puzzle> other = puzzleMade(list, options);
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

// Twelve words of five letters that seed 1 cannot place on a side of 8.
const std::string kCrowdedList =
    "pgbif\ngjeep\ndjodf\nobgne\nfllnc\njalpg\neomgd\nhkdnf\nbbijg\nfhihb\neljee\nphhao\n";

INSTANTIATE_TEST_SUITE_P(
    Errors, MakeCommandLine,
    testing::Values(
        makeError("LongerThanTheSide", {"--side", "4"}, "cat\nhorse\n",
                  "stdin:2: 'horse' has 5 letters, more than the side of 4"),
        makeError("NotALetter", {}, "cat\n\nice-cream!\n",
                  "stdin:3: '!' in a word is not a letter"),
        makeError("NoLetters", {}, "cat\n - \n", "stdin:2: a word with no letters"),
        makeError("DigitInAWord", {}, "r2d2\n", "stdin:1: '2' in a word is not a letter"),
        makeError("WordsRunTogetherWithCommas", {}, "cat, dog\n",
                  "stdin:1: ',' in a word is not a letter (one word per line)"),
        makeError("Latin1WordList", {}, "cat\ncaf\xE9\n",
                  "stdin:2: invalid UTF-8 at byte 4 (save the file as UTF-8)"),
        makeError("PdfGivenAsAWordList", {}, "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n",
                  "stdin: this is a PDF, not a word list"),
        makeError("EmptyList", {}, "\n  \n", "stdin: no words to place"),
        makeError("Duplicate", {}, "cat\ndog\nCat\n",
                  "stdin:3: 'Cat' is listed twice (first on line 1)"),
        makeError("InsideTwice", {}, "ab\nabab\n",
                  "stdin:1: 'ab' lies more than once inside 'abab', so it cannot occur exactly "
                  "once"),
        makeError("InsideTwoWords", {}, "xab\nab\naby\n",
                  "stdin:2: 'ab' lies more than once inside 'xab', 'aby', so it cannot occur "
                  "exactly once"),
        makeError("TooFewCells", {"--side", "2"}, "ab\ncd\nef\n",
                  "stdin: a side of 2 has 4 cells, fewer than the 6 letters of the words"),
        makeError("NoPlacement", {"--side", "3", "--fill", "ab"}, "ab\nba\naa\n",
                  "no placement found that shows every word exactly once, after 100 tries on a "
                  "side of 3; no larger grid up to a side of 9 worked either"),
        makeError("NoPlacementOnThisSide", {"--side", "8", "--avoid", "none"}, kCrowdedList,
                  "no placement found that shows every word exactly once, after 100 tries on a "
                  "side of 8; with this seed, a side of 10 works (--side 10)"),
        makeError("BadSize", {"--size", "12"}, "cat\n",
                  "invalid size '12' (expected COLUMNSxROWS, each from 1 to 5000)"),
        makeError("BadCase", {"--case", "title"}, "cat\n",
                  "invalid case 'title' (expected upper, lower or as-given)"),
        makeError("InvalidLanguage", {"--lang", "!!"}, "cat\n",
                  "invalid language '!!' (expected a code such as fr, tr or zh-Hans)"),
        makeError("BadGridAccents", {"--grid-accents", "strip"}, "cat\n",
                  "invalid grid accents 'strip' (expected keep or drop)"),
        makeError("BadAccents", {"--accents", "drop"}, "cat\n",
                  "invalid accents 'drop' (expected keep or ignore)"),
        makeError("UnknownShape", {"--shape", "square"}, "cat\n",
                  "unknown shape 'square' (expected circle, diamond, heart, star, triangle, or a "
                  "mask file)"),
        makeError("MissingMaskFile", {"--shape", "/nonexistent/mask.txt"}, "cat\n",
                  "/nonexistent/mask.txt: No such file or directory"),
        makeError("ShapeTooSmall", {"--shape", "heart", "--side", "3"}, "elephant\n",
                  "stdin: the heart on a side of 3 has 7 cells, fewer than the 8 letters of the "
                  "words"),
        makeError("BadFill", {"--fill", "ab1"}, "cat\n", "the fill letters: '1' is not a letter"),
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
                  "can hold them exactly once (name other fill letters with --fill)"),
        makeError("PuzzleGivenToMake", {}, "ab\ncd\n\nab\n",
                  "stdin: this is a puzzle (a grid, an empty line and words read in it), not a "
                  "word list (without the empty line, it would be one); to solve it, run "
                  "'word_puzzle FILE'"),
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

// The library's defaults are the command line's: the same list and seed make the same puzzle,
// with the bundled avoid list, or with none (--avoid none, an empty list).
TEST(MakeCommandLineRuns, TheLibraryMakesWhatTheCommandLineMakes) {
  const std::string text = "ant\nbee\ncat\ndog\neel\nfox\ngnu\nhen\n";
  const WordList words = parseWordList(text).value();
  for (const uint64_t seed : {1, 3, 11, 17, 20}) {
    for (const bool withAvoidList : {true, false}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (withAvoidList ? "" : ", no avoid list"));
      std::vector<std::string> args = {"make", "--seed", std::to_string(seed)};
      MakeOptions options;
      options.seed = seed;
      if (!withAvoidList) {
        args.insert(args.end(), {"--avoid", "none"});
        options.avoid = WordList{};
      }
      const ProcessResult made = runProcess(WORD_PUZZLE, args, text);
      ASSERT_EQ(made.exitStatus, 0) << made.err;
      EXPECT_EQ(made.out, sheetOf(puzzleMade(words, options).value(), Format::kText).value());
    }
  }
}

// The smallest side is a side like another.
// The side that a failed run suggests was made with the same seed before it was suggested.
TEST(MakeCommandLineRuns, TheSuggestedSideWorks) {
  const ProcessResult result = runProcess(
      WORD_PUZZLE, {"make", "--seed", "1", "--side", "10", "--avoid", "none"}, kCrowdedList);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
}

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

// A play page wider than a phone's cells says so (and is still written); 40 columns do not.
TEST(MakeCommandLineRuns, APlayPageTooWideForAPhoneSaysItScrolls) {
  const ScratchDir scratch;
  const std::string list = scratch.write("words.txt", "oak\nelm\nash\n");
  for (const auto &[side, warning] :
       {std::pair{"40", ""},
        std::pair{"41", "word_puzzle: the grid is 41 cells wide: on a phone, the play page shows "
                        "part of it and scrolls\n"}}) {
    const std::string page = scratch.file(std::string("page") + side + ".html");
    const ProcessResult run = runProcess(
        WORD_PUZZLE, {"make", "--seed", "3", "--side", side, "--play", "-o", page, list});
    EXPECT_EQ(run.exitStatus, 0) << side;
    EXPECT_EQ(run.err, warning) << side;
    const ProcessResult solved = runProcess(WORD_PUZZLE, {"--play", "-o", page + ".again", page});
    EXPECT_NE(solved.exitStatus, 0) << "a page is no puzzle"; // (the solver reads puzzles only)
  }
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

// --- every alphabet, every shape ---------------------------------------------------------------

// The letters of the grid that are not holes, each once.
std::set<std::string> gridLetters(const Grid &grid) {
  std::set<std::string> letters;
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c) {
      if (grid.code({r, c}) != Grid::kEmpty) {
        letters.insert(grid.letter({r, c}));
      }
    }
  }
  return letters;
}

// Every word of a made puzzle reads exactly once for the reference, with these rules.
void expectEachWordOnce(const Puzzle &puzzle, const Matching &matching, const std::string &what) {
  const auto places = referenceSolve(puzzle, matching);
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    EXPECT_TRUE(oneOccurrence(places[k], wordLetters(puzzle.words[k].text).size()))
        << what << ": '" << puzzle.words[k].text << "' occurs " << places[k].size() << " times";
  }
}

struct AlphabetList {
  const char *name;
  std::vector<std::string> words;
};

class MakerAlphabets : public testing::TestWithParam<AlphabetList> {};

// The letters of the SVG sheet's text elements of the grid, in order.
std::vector<std::string> svgLetters(const std::string &svg) {
  std::vector<std::string> letters;
  const std::string open = "<text class=\"letter\"";
  for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const size_t begin = svg.find('>', at) + 1;
    letters.push_back(svg.substr(begin, svg.find('<', begin) - begin));
  }
  return letters;
}

// Over many seeds: each word once (the audit agreeing), the fill drawn from the words' own
// letters, the text read back as the same grid, and one SVG text element per cell.
TEST_P(MakerAlphabets, EachWordOnceFilledWithTheWordsOwnLetters) {
  const AlphabetList &list = GetParam();
  std::set<std::string> ownLetters;
  for (const std::string &word : list.words) {
    for (const std::string &letter : wordLetters(word)) {
      ownLetters.insert(inCase(letter, LetterCase::kUpper, {}));
    }
  }
  for (uint64_t seed = 0; seed < 20; ++seed) {
    MakeOptions options;
    options.seed = seed;
    const Result<Puzzle> made = puzzleMade(wordList(list.words), options);
    const std::string what = std::string(list.name) + ", seed " + std::to_string(seed);
    ASSERT_TRUE(made) << what << ": " << made.error().message;
    expectEachWordOnce(*made, {}, what);
    for (const std::string &letter : gridLetters(made->grid)) {
      EXPECT_TRUE(ownLetters.contains(letter)) << what << ": " << letter;
    }
    const Result<Puzzle> reread = parsePuzzle(sheetOf(*made, Format::kText).value());
    ASSERT_TRUE(reread) << what;
    EXPECT_EQ(rowsOf(reread->grid), rowsOf(made->grid)) << what;
    EXPECT_TRUE(passes(auditPuzzle(*made, {}))) << what;
    std::vector<std::string> cells;
    for (int r = 0; r < made->grid.rows(); ++r) {
      for (int c = 0; c < made->grid.columns(); ++c) {
        cells.push_back(made->grid.letter({r, c}));
      }
    }
    EXPECT_EQ(svgLetters(sheetOf(*made, Format::kSvg).value()), cells) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MakerAlphabets,
    testing::Values(
        AlphabetList{"French",
                     {"caf\u00e9", "for\u00eat", "\u00e9l\u00e8ve", "na\u00efve", "gar\u00e7on",
                      "ch\u00e2teau", "h\u00f4pital", "fen\u00eatre"}},
        AlphabetList{"German",
                     {"Stra\u00dfe", "Gr\u00f6\u00dfe", "M\u00e4dchen", "\u00fcber", "Fu\u00dfball",
                      "Schl\u00fcssel", "Br\u00fccke"}},
        AlphabetList{"Greek",
                     {"\u03bb\u03cc\u03b3\u03bf\u03c2",
                      "\u03b8\u03ac\u03bb\u03b1\u03c3\u03c3\u03b1",
                      "\u03ae\u03bb\u03b9\u03bf\u03c2", "\u03bd\u03b5\u03c1\u03cc",
                      "\u03c0\u03cc\u03bb\u03b7"}},
        AlphabetList{"Russian",
                     {"\u0441\u0442\u0440\u0430\u043d\u0430", "\u0433\u043e\u0440\u043e\u0434",
                      "\u0434\u043e\u043c", "\u0443\u043b\u0438\u0446\u0430",
                      "\u043f\u0430\u0440\u043a", "\u0451\u0436\u0438\u043a"}},
        AlphabetList{"Hebrew",
                     {"\u05e9\u05dc\u05d5\u05dd", "\u05d1\u05d9\u05ea", "\u05de\u05d9\u05dd",
                      "\u05e1\u05e4\u05e8", "\u05d9\u05dc\u05d3\u05d4"}},
        AlphabetList{"Arabic",
                     {"\u0633\u0644\u0627\u0645", "\u0643\u062a\u0627\u0628", "\u0628\u064a\u062a",
                      "\u0634\u0645\u0633", "\u0642\u0645\u0631"}},
        AlphabetList{"HindiConjuncts",
                     {"\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f",
                      "\u092a\u0924\u094d\u0930", "\u0935\u093f\u0926\u094d\u092f\u093e",
                      "\u0915\u0915\u094d\u0937\u093e", "\u0936\u093f\u0915\u094d\u0937\u0915"}},
        AlphabetList{"Thai",
                     {"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35",
                      "\u0e02\u0e2d\u0e1a\u0e04\u0e38\u0e13", "\u0e1a\u0e49\u0e32\u0e19",
                      "\u0e19\u0e49\u0e33", "\u0e41\u0e21\u0e27"}},
        AlphabetList{"Korean",
                     {"\ud55c\uad6d\uc5b4", "\ud559\uad50", "\uc0ac\ub791", "\uce5c\uad6c",
                      "\ud559\uc0dd", "\uc120\uc0dd\ub2d8"}},
        AlphabetList{"Japanese",
                     {"\u3072\u3089\u304c\u306a", "\u3055\u304f\u3089", "\u3084\u307e",
                      "\u304b\u308f", "\u305d\u3089", "\u306d\u3053"}},
        AlphabetList{"Chinese",
                     {"\u4e2d\u6587", "\u5b66\u751f", "\u8001\u5e08", "\u670b\u53cb",
                      "\u5b66\u6821", "\u4e2d\u56fd\u4eba"}},
        AlphabetList{"SpacesAndHyphens",
                     {"ice cream", "jack-o'-lantern", "hot dog", "pop-corn", "rock'n'roll"}}),
    [](const testing::TestParamInfo<AlphabetList> &info) { return info.param.name; });

const std::vector<std::string> kFruit = {"apple", "banana", "cherry", "grape", "lemon",
                                         "mango", "peach",  "pear",   "plum",  "kiwi"};

// Each shape, scaled to two sizes, and a mask: the holes are exactly the shape's, no word
// crosses one (the reference reads none across a hole), and each word reads once.
TEST(MakerShapes, HolesAreTheShapesAndNoWordCrossesThem) {
  for (std::string_view shape : shapeNames()) {
    for (const int side : {12, 17}) {
      MakeOptions options;
      options.shape = std::string(shape);
      options.side = side;
      options.seed = static_cast<uint64_t>(side);
      const std::string what = std::string(shape) + " " + std::to_string(side);
      const Result<Puzzle> made = puzzleMade(wordList(kFruit), options);
      ASSERT_TRUE(made) << what << ": " << made.error().message;
      const Mask mask = *shapeMask(shape, {side, side});
      for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
          EXPECT_EQ(made->grid.code({r, c}) != Grid::kEmpty,
                    mask[static_cast<size_t>(r)][static_cast<size_t>(c)])
              << what << " at " << r << ", " << c;
        }
      }
      expectEachWordOnce(*made, {}, what);
    }
  }
}

TEST(MakerShapes, EveryBuiltInShapeIsMostlyCells) {
  for (std::string_view shape : shapeNames()) {
    const size_t cells = cellCount(*shapeMask(shape, {20, 20}));
    EXPECT_GT(cells, 150U) << shape;
    EXPECT_LT(cells, 400U) << shape;
  }
  EXPECT_FALSE(shapeMask("square", {3, 3}));
}

TEST(MakerShapes, MasksReadAsTextAndAsPbm) {
  const Mask ring = {{true, true, true}, {true, false, true}, {true, true, true}};
  EXPECT_EQ(parseMask("###\n#.#\n###\n\n").value(), ring);
  EXPECT_EQ(parseMask("###\r\n#.#\r\n###\r\n").value(), ring);
  EXPECT_EQ(parseMask("\xEF\xBB\xBF###\n#.#\n###\n").value(), ring) << "a byte order mark";
  EXPECT_EQ(parseMask("P1\n# a ring\n3 3\n1 1 1\n1 0 1\n111\n").value(), ring);
  EXPECT_EQ(parseMask(std::string("P4\n3 3\n\xE0\xA0\xE0", 10)).value(), ring);
  struct Bad {
    std::string text, message;
  };
  const Bad bad[] = {
      {"##\n#x\n", "mask:2: 'x' in a mask is neither '#' nor '.'"},
      {"##\n###\n", "mask:2: mask row has 3 cells, expected 2"},
      {"..\n..\n", "mask: the mask has no cells"},
      {"", "mask: the mask has no cells"},
      {"P1\n2 2\n1 1 1\n", "mask: not a PBM picture of at most 5000x5000 pixels"},
      {"P4\n8 2\n\xFF", "mask: not a PBM picture of at most 5000x5000 pixels"},
      {"P1\n9999 2\n", "mask: not a PBM picture of at most 5000x5000 pixels"},
  };
  for (const Bad &b : bad) {
    const Result<Mask> mask = parseMask(b.text);
    ASSERT_FALSE(mask) << b.text;
    EXPECT_EQ(mask.error().message, b.message);
  }
  MakeOptions options;
  options.mask = parseMask("#####\n#####\n##.##\n#####\n#####\n").value();
  const Result<Puzzle> made = puzzleMade(wordList({"ox", "cat", "dog"}), options);
  ASSERT_TRUE(made) << made.error().message;
  EXPECT_EQ(made->grid.code({2, 2}), Grid::kEmpty);
  expectEachWordOnce(*made, {}, "mask");
}

// Rectangles keep their columns and rows; the case of the grid is the one asked for.
TEST(MakerOptions, RectanglesAndTheCaseOfTheGrid) {
  MakeOptions options;
  options.side = 6;
  options.columns = 12;
  options.letterCase = LetterCase::kLower;
  const Result<Puzzle> made = puzzleMade(wordList(kFruit), options);
  ASSERT_TRUE(made) << made.error().message;
  EXPECT_EQ(made->grid.rows(), 6);
  EXPECT_EQ(made->grid.columns(), 12);
  for (const std::string &letter : gridLetters(made->grid)) {
    EXPECT_TRUE(letter[0] >= 'a' && letter[0] <= 'z') << letter;
  }
  expectEachWordOnce(*made, {}, "12x6");
  options.letterCase = LetterCase::kAsGiven;
  options.side = 0;
  options.columns = 0;
  const Result<Puzzle> asGiven =
      puzzleMade(wordList({"Stra\u00dfe", "ABBA", "\u00e9t\u00e9"}), options);
  ASSERT_TRUE(asGiven) << asGiven.error().message;
  const std::set<std::string> letters = gridLetters(asGiven->grid);
  EXPECT_TRUE(letters.contains("S") && letters.contains("\u00df") && letters.contains("\u00e9"));
  options.letterCase = LetterCase::kUpper;
  const Result<Puzzle> upper = puzzleMade(wordList({"Stra\u00dfe", "\u00e9t\u00e9"}), options);
  ASSERT_TRUE(upper) << upper.error().message;
  EXPECT_TRUE(gridLetters(upper->grid).contains("\u00df")) << "ß stays one letter";
  EXPECT_TRUE(gridLetters(upper->grid).contains("\u00c9"));
}

// The fill: the words' own letters, the common ones more often; or the letters named.
TEST(MakerOptions, FillLetters) {
  MakeOptions options;
  options.side = 30;
  const std::vector<std::string> words = {"banana", "cabana", "bandana", "ananas",
                                          "sandal", "pyjama", "kraken"};
  const Result<Puzzle> made = puzzleMade(wordList(words), options);
  ASSERT_TRUE(made) << made.error().message;
  std::map<std::string, int> counts;
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 30; ++c) {
      ++counts[made->grid.letter({r, c})];
    }
  }
  EXPECT_EQ(counts.size(), 14U) << "the words' 14 letters only";
  EXPECT_GT(counts["A"], 3 * counts["J"]) << "A is far more common in the words";
  options.fill = "xyz";
  const Result<Puzzle> named = puzzleMade(wordList(words), options);
  ASSERT_TRUE(named) << named.error().message;
  for (const std::string &letter : gridLetters(named->grid)) {
    EXPECT_TRUE(std::string("ABCDEJKLMNPRSYXZ").find(letter) != std::string::npos) << letter;
  }
  EXPECT_EQ(puzzleMade(wordList(words),
                       [&] {
                         MakeOptions bad = options;
                         bad.fill = "x1";
                         return bad;
                       }())
                .error()
                .message,
            "the fill letters: '1' is not a letter");
}

// Turkish matching makes a puzzle in which the Turkish reading is the one proved.
TEST(MakerOptions, TurkishLettersAreProvedTheTurkishWay) {
  MakeOptions options;
  options.matching.turkish = true;
  for (uint64_t seed = 0; seed < 10; ++seed) {
    options.seed = seed;
    const Result<Puzzle> made =
        puzzleMade(wordList({"\u0131s\u0131k", "istanbul", "irmak", "kilim"}), options);
    ASSERT_TRUE(made) << made.error().message;
    expectEachWordOnce(*made, options.matching, "turkish " + std::to_string(seed));
  }
}

// A grid without accents: no letter of it holds a combining accent (ñ keeps its tilde), and
// every word, accents and all, reads once when accents are ignored.
TEST(MakerOptions, GridWithoutAccents) {
  MakeOptions options;
  options.gridWithoutAccents = true;
  const WordList words =
      wordList({"\u00e9t\u00e9", "ni\u00f1o", "caf\u00e9", "Stra\u00dfe", "\u00d6l", "\u00e0 la"});
  for (uint64_t seed = 0; seed < 6; ++seed) {
    options.seed = seed;
    const Result<MadePuzzle> made = makePuzzle(words, options);
    ASSERT_TRUE(made) << made.error().message;
    const Grid &grid = made->puzzle.grid;
    std::string letters;
    for (int r = 0; r < grid.rows(); ++r) {
      letters += grid.rowText(r);
    }
    for (const std::string &letter : lettersOf(letters)) {
      EXPECT_EQ(letter, unaccented(letter)) << "seed " << seed;
    }
    EXPECT_NE(letters.find("\u00d1"), std::string::npos) << "\u00f1 is a letter of its own";
    EXPECT_EQ(made->puzzle.words, words) << "the list keeps its accents";
    expectEachWordOnce(made->puzzle, {.ignoreAccents = true}, "seed " + std::to_string(seed));
  }
}

// Without Turkish matching, ı and i are two letters, and upper case would write ı as I, which
// reads as i: the grid keeps ı as it is, and word_puzzle check finds every word once.
TEST(MakeCommandLineRuns, DotlessIKeepsItsIdentityWithoutTurkishMatching) {
  const std::string words = "k\u0131z\n\u0131\u015f\u0131k\n\u0131l\u0131k\nbal\u0131k\n";
  for (const std::string seed : {"1", "2", "3"}) {
    const ProcessResult made = runProcess(WORD_PUZZLE, {"make", "--seed", seed}, words);
    ASSERT_EQ(made.exitStatus, 0) << "seed " << seed << ": " << made.err;
    EXPECT_NE(made.out.find("\u0131"), std::string::npos) << made.out;
    const ProcessResult checked = runProcess(WORD_PUZZLE, {"check"}, made.out);
    EXPECT_EQ(checked.exitStatus, 0) << "seed " << seed << ": " << checked.out << checked.err;
  }
}

// The script of a letter's first character.
UScriptCode scriptOf(const std::string &letter) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(icu::UnicodeString::fromUTF8(letter).char32At(0), &status);
}

struct OneWordList {
  const char *name;
  std::string word;
  bool filledFromItsScript; // false: a script of thousands of letters, with no common few
};

// A single short word leaves too few letters to fill with: letters commonly written in its
// script join them, or, for scripts of thousands of letters, the failure says to name others.
TEST(MakerOptions, ASingleShortWordIsFilledWithItsScriptsLetters) {
  const std::vector<OneWordList> lists = {
      {"Cyrillic", "\u0436\u0430", true}, {"AccentedLatin", "s\u00e9", true},
      {"Tilde", "\u00f1\u00f1", true},    {"Greek", "\u03b1\u03c9", true},
      {"Hebrew", "\u05d0\u05d1", true},   {"Han", "\u4e2d\u56fd", false},
      {"Hangul", "\ud55c\uad6d", false},
  };
  for (const OneWordList &list : lists) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      MakeOptions options;
      options.seed = seed;
      const Result<Puzzle> made = puzzleMade(wordList({list.word}), options);
      const std::string what = std::string(list.name) + ", seed " + std::to_string(seed);
      if (!list.filledFromItsScript) {
        ASSERT_FALSE(made) << what;
        EXPECT_NE(made.error().message.find("; the words have only 2 letters to fill the grid "
                                            "with, and nearly every fill spells one of them again"),
                  std::string::npos)
            << what << ": " << made.error().message;
        EXPECT_TRUE(made.error().otherFillMightWork) << what;
        continue;
      }
      ASSERT_TRUE(made) << what << ": " << made.error().message;
      expectEachWordOnce(*made, {}, what);
      EXPECT_TRUE(passes(auditPuzzle(*made, {}))) << what;
      const std::set<std::string> letters = gridLetters(made->grid);
      EXPECT_GT(letters.size(), 2U) << what;
      for (const std::string &letter : letters) {
        EXPECT_EQ(scriptOf(letter), scriptOf(list.word)) << what << ": " << letter;
      }
    }
  }
}

struct JoiningLetters {
  const char *name;
  std::string words;
  std::string letter; // the letter that joins its neighbours when written as text
};

// Letters that, written as text beside others, would join them (a letter ending in a virama
// joins the consonant after it, a Hangul jamo the syllable after it): what make writes reads
// back as the same grid, passing check, or make refuses, naming the letter.
TEST(MakeCommandLineRuns, LettersThatJoinTheirNeighboursReadBack) {
  const std::vector<JoiningLetters> lists = {
      {"ViramaWithAnother", "\u091c\u0917\u0924\u094d\n\u0915\u092e\u0932\n", "\u0924\u094d"},
      {"FiveEndingInAVirama",
       "\u091c\u0917\u0924\u094d\n\u092e\u0939\u093e\u0928\u094d\n"
       "\u092d\u0917\u0935\u093e\u0928\u094d\n\u0935\u093f\u0926\u094d\u0935\u093e"
       "\u0928\u094d\n\u092a\u0936\u094d\u091a\u093e\u0924\u094d\n",
       "\u094d"},
      {"LoneJamo", "\u1100\n\ud55c\uad6d\n\ud559\uad50\n\uc0ac\ub791\n", "\u1100"},
      {"TrailingJamo", "\ud55c\u1100\n\ud559\uad50\n\uc0ac\ub791\n", "\u1100"},
  };
  for (const JoiningLetters &list : lists) {
    for (int seed = 1; seed <= 8; ++seed) {
      const std::string what = std::string(list.name) + ", seed " + std::to_string(seed);
      const ProcessResult made =
          runProcess(WORD_PUZZLE, {"make", "--seed", std::to_string(seed)}, list.words);
      if (made.exitStatus != 0) {
        EXPECT_NE(made.err.find(list.letter), std::string::npos) << what << ": " << made.err;
        continue;
      }
      const ProcessResult solved = runProcess(WORD_PUZZLE, {}, made.out);
      EXPECT_EQ(solved.exitStatus, 0) << what << ": " << solved.err << made.out;
      const ProcessResult checked = runProcess(WORD_PUZZLE, {"check"}, made.out);
      EXPECT_EQ(checked.exitStatus, 0) << what << ": " << checked.out << checked.err;
    }
  }
}

// The same seed, words and options make the same puzzle on every machine: the heart of the
// README, kept in the picture checks' folder.
TEST(MakeCommandLineRuns, TheReadmeHeartIsMadeAgain) {
  const std::string words = std::string(EXAMPLES_DIR) + "/city_ru.txt";
  const ProcessResult made = runProcess(
      WORD_PUZZLE, {"make", "--seed", "7", "--size", "14x10", "--shape", "heart", words});
  ASSERT_EQ(made.exitStatus, 0) << made.err;
  std::ifstream file(RENDER_DIR "/shaped_unicode.txt", std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(made.out, expected);
}

} // namespace
