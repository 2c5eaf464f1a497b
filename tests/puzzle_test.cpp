// Tests of word_puzzle: the program on bundled and hand-made puzzles, every input error,
// the letter check that guards against hash collisions, and a randomized comparison of the
// solver with a brute-force one.
#include "cli_case.h"
#include "markup_text.h"
#include "patterns.h"
#include "puzzle2D.h"
#include "reference_solver.h"
#include "scratch_dir.h"
#include "sheets.h"
#include "solver.h"
#include "text.h"

#include <gtest/gtest.h>

#include <bit>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace labkit::wordsearch {
// Lets assertions print a place.
std::ostream &operator<<(std::ostream &out, const Place &p) {
  return out << "(" << p.row << ", " << p.column << ", " << nameOf(p.direction) << ")";
}
} // namespace labkit::wordsearch

namespace {

using namespace labkit::wordsearch;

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
                             "cat: row 4, column 1, right; row 4, column 4, right\n"
                             "racecar: row 6, column 1, right; row 6, column 7, left\n"
                             "sees: row 7, column 4, right; row 7, column 7, left\n"
                             "dog: row 7, column 1, right\n"
                             "zebra: not found\n"
                             "q: row 2, column 5, right; row 4, column 8, right\n"
                             "ice cream: not found\n"
                             "levels: not found\n"
                             "CAT: row 4, column 1, right; row 4, column 4, right\n"
                             "\n"
                             "LEVEL...\n"
                             "NOONQ...\n"
                             "ABBA....\n"
                             "CATCAT.Q\n"
                             "........\n"
                             "RACECAR.\n"
                             "DOGSEES.\n"
                             "........\n";

std::string fileContents(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Inputs without end are read only as far as the largest word, list or mask can go.
const std::string kEndless = "/dev/zero";
const std::string kEndlessLine =
    "word_puzzle: /dev/zero:1: line of more than 320000 bytes: a word has at most 5000 letters\n";

INSTANTIATE_TEST_SUITE_P(
    EndlessInputs, WordPuzzle,
    testing::Values(CliCase{"WordListForMake", {"make", kEndless}, "", "", kEndlessLine, 1},
                    CliCase{"AvoidList", {"check", "--avoid", kEndless}, "", "", kEndlessLine, 1},
                    CliCase{"MaskFile",
                            {"make", "--shape", kEndless},
                            "cat\n",
                            "",
                            "word_puzzle: /dev/zero: more than 50014096 bytes, larger than any "
                            "mask of 5000 x 5000 cells\n",
                            1}),
    cliCaseName);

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
        CliCase{"NonLetterWordsAreNotFoundAndSpacesAreLeftOut",
                {},
                "ab\ncd\n\na1\nb d\n",
                "a1: not found ('1' is not a letter)\nb d: row 1, column 2, down\n\n.b\n.d\n"},
        CliCase{"RectangularGridsReadUpToTheEmptyLine",
                {},
                "abc\ndef\n\ncf\nfed\n",
                "cf: row 1, column 3, down\nfed: row 2, column 3, left\n\n..c\ndef\n"},
        CliCase{"NoWordReadsAcrossAHole",
                {},
                "ab.d\n.bcd\n\nabd\nbcd\nbb\n",
                "abd: not found\nbcd: row 2, column 2, right\nbb: row 1, column 2, down; row 2, "
                "column 2, up\n"
                "\n.b..\n.bcd\n"},
        CliCase{
            "LettersAreGraphemesAfterNormalising",
            {},
            "e\u0301t\u00e9\nab\u00e9\n\n\u00c9T\u00c9\n",
            "\u00c9T\u00c9: row 1, column 1, right; row 1, column 3, left\n\n\u00e9t\u00e9\n...\n"},
        CliCase{"TurkishLettersWithTheLanguage",
                {"--lang", "tr"},
                "\u0130STANBUL\nIRMAKxyz\n\nistanbul\n\u0131rmak\n",
                "istanbul: row 1, column 1, right\n\u0131rmak: row 2, column 1, right\n\n"
                "\u0130STANBUL\nIRMAK...\n"},
        CliCase{"AccentsIgnored",
                {"--accents=ignore"},
                "CAF\u00c9\nNI\u00d1O\n\ncafe\nnino\n",
                "cafe: row 1, column 1, right\nnino: not found\n\nCAF\u00c9\n....\n"},
        CliCase{"RightToLeftLettersKeepTheirColumns",
                {},
                "\u05e9\u05dc\u05d5\u05dd\n\n\u05dc\u05d5\n",
                "\u05dc\u05d5: row 1, column 2, right\n\n.\u05dc\u200e\u05d5\u200e.\n"},
        CliCase{"WideLettersAlignInTheFoundGrid",
                {},
                "\u4e2d\u6587a\nbcd\n\n\u4e2d\u6587\nd\n",
                "\u4e2d\u6587: row 1, column 1, right\nd: row 2, column 3, right\n\n"
                "\u4e2d\u6587. \n. . d \n"},
        badInput("EmptyFirstLine", "\nab\n",
                 ":1: empty grid: the first line must be the first row of letters"),
        badInput("ShortRow", "abc\nab\nabc\n\nx\n", ":2: row has 2 letters, expected 3"),
        badInput("LongRow", "ab\nabc\n\nx\n", ":2: row has 3 letters, expected 2"),
        badInput("OneLetterRow", "abc\na\n\nx\n", ":2: row has 1 letter, expected 3"),
        badInput("RowLengthsCountLetters", "e\u0301a\nabc\n\nx\n",
                 ":2: row has 3 letters, expected 2"),
        badInput("DigitInTheGrid", "ab\na1\n\nx\n", ":2: '1' in the grid is not a letter"),
        badInput("SpaceInTheGrid", "ab\na \n\nx\n", ":2: ' ' in the grid is not a letter"),
        badInput("ZeroByteInTheGrid", std::string("ab\na\0\n\nx\n", 9),
                 ":2: U+0000 in the grid is not a letter"),
        badInput("InvalidUtf8InTheGrid", "ab\na\xE9\n\nx\n",
                 ":2: invalid UTF-8 at byte 2 (save the file as UTF-8)"),
        badInput("InvalidUtf8InAWord", "ab\nab\n\nab\nb\xC3(\n",
                 ":5: invalid UTF-8 at byte 2 (save the file as UTF-8)"),
        // (A word of no letters would read nowhere and be "not found", as if it were hidden.)
        badInput("WordOfHyphensOnly", "ab\ncd\n\nab\n--\n", ":5: a word with no letters"),
        badInput("WordOfAnApostropheOnly", "ab\ncd\n\n'\nab\n", ":4: a word with no letters"),
        badInput("PdfGivenAsAPuzzle", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n",
                 ": this is a PDF, not a puzzle"),
        CliCase{"ByteOrderMarkBeforeTheGrid",
                {},
                "\xEF\xBB\xBF"
                "ab\ncd\n\nab\n",
                "ab: row 1, column 1, right\n\nab\n..\n"},
        badInput("EndsAfterTheGrid", "ab\nab\n",
                 ":2: missing the empty line and the words after the grid"),
        badInput("NoWords", "ab\nab\n\n\n  \n", ": no words after the grid"),
        badInput("WordLineLongerThanAnyWord", "ab\nab\n\n" + std::string(400'000, 'x') + "\n",
                 ":4: line of more than 320000 bytes: a word has at most 5000 letters"),

        badInput("EndsInTheGrid", "abc\nabc",
                 ":2: missing the empty line and the words after the grid"),
        badInput("WordListGivenToTheSolver", "apple\nbanana\ncherry\n",
                 ":2: row has 6 letters, expected 5; this looks like a word list: to make a "
                 "puzzle of it, run 'word_puzzle make FILE'"),
        badInput("WordsWithSpacesGivenToTheSolver", "ice cream\nhot dog\n",
                 ":1: ' ' in the grid is not a letter; this looks like a word list: to make a "
                 "puzzle of it, run 'word_puzzle make FILE'"),
        CliCase{"BlankLineAfterTheGrid",
                {},
                "ab\ncd\n \t\nab\n",
                "ab: row 1, column 1, right\n\nab\n..\n"},
        CliCase{"WordsAreTrimmed",
                {},
                "ab\ncd\n\n  ab \t\r\n\tDB\n",
                "ab: row 1, column 1, right\nDB: row 2, column 2, up\n\nab\n.d\n"},
        // (A word listed twice is one key of the ipuz solution: a JSON object's keys differ.)
        CliCase{
            "IpuzKeysEachWordOnce",
            {"--ipuz"},
            "ab\ncd\n\nab\nbd\nab\n",
            "{\"version\": \"http://ipuz.org/v2\", \"kind\": [\"http://ipuz.org/wordsearch#1\"], "
            "\"title\": \"Word search\", \"dimensions\": {\"width\": 2, \"height\": 2},\n"
            "\"puzzle\": [\n  [\"a\", \"b\"],\n  [\"c\", \"d\"]\n],\n"
            "\"solution\": {\n\"ab\": [[1, 1], [2, 1]],\n\"bd\": [[2, 1], [2, 2]]\n}}\n"}),
    cliCaseName);

// The page language: --lang, else the locale's messages where there are texts for them, else
// English; a language without texts says so once and still writes the page.
TEST(WordPuzzleCommandLine, PageLanguage) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    std::string opening, err;
  };
  const std::string note = "word_puzzle: no page text for 'xx'; the page is in English\n";
  const Case cases[] = {
      {{"--play"}, {}, "<html lang=\"en\" dir=\"ltr\">", ""},
      {{"--play"}, {"LANG=fr_FR.UTF-8"}, "<html lang=\"fr\" dir=\"ltr\">", ""},
      {{"--play"}, {"LANG=fr_FR.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"}, "<html lang=\"ru\"", ""},
      {{"--play"}, {"LANG=fr_FR.UTF-8", "LC_ALL=zh_TW.UTF-8"}, "<html lang=\"zh-Hant\"", ""},
      {{"--play"}, {"LANG=sv_SE.UTF-8"}, "<html lang=\"en\"", ""},
      {{"--play"}, {"LANG=C.UTF-8"}, "<html lang=\"en\"", ""},
      {{"--play", "--lang", "ar"}, {"LANG=fr_FR.UTF-8"}, "<html lang=\"ar\" dir=\"rtl\">", ""},
      {{"--play", "--lang", "pt-BR"}, {}, "<html lang=\"pt\"", ""},
      {{"--play", "--lang", "xx"}, {"LANG=fr_FR.UTF-8"}, "<html lang=\"en\"", note},
      {{"--lang", "xx"}, {}, "cat: row 1", ""}, // (plain text has no page texts)
  };
  for (const Case &c : cases) {
    ProcessOptions options;
    options.input = "CAT\nXOX\nXXG\n\ncat\ncog\n";
    options.environment = c.environment;
    const ProcessResult run = runProcess(WORD_PUZZLE, c.args, options);
    const std::string what =
        ::testing::PrintToString(c.args) + " " + ::testing::PrintToString(c.environment);
    EXPECT_NE(run.out.find(c.opening), std::string::npos) << what;
    EXPECT_EQ(run.err, c.err) << what;
    EXPECT_EQ(run.exitStatus, 0) << what;
  }
}

TEST(WordPuzzleCommandLine, HelpVersionAndUsage) {
  const ProcessResult help = runProcess(WORD_PUZZLE, {"--help"});
  EXPECT_EQ(help.out.rfind(
                "Usage: word_puzzle [--svg | --html | --json | --ipuz | --play | --pdf | --png]\n"
                "                   [--lang L] [--accents A] [PAGE OPTIONS] [-o OUTPUT] "
                "[FILE]\n",
                0),
            0u)
      << help.out;
  EXPECT_EQ(help.exitStatus, 0);
  for (const char *named : {"\n       word_puzzle check ", "\ncheck reads a puzzle",
                            "[--message TEXT]", "\n  --avoid FILE ", "\n  --message TEXT "}) {
    EXPECT_NE(help.out.find(named), std::string::npos) << named;
  }
  const std::string version = "word_puzzle (labkit) " LABKIT_VERSION "\n";
  const std::string tryHelp = "Try 'word_puzzle --help' for more information.\n";
  const CliCase cases[] = {
      {"ShortHelp", {"-h"}, "", help.out},
      {"HelpAmongOtherArguments", {"a.txt", "--help"}, "", help.out},
      {"MakeHelp", {"make", "-h"}, "", help.out},
      {"CheckHelp", {"check", "--help"}, "", help.out},
      {"Version", {"--version"}, "", version},
      {"ShortVersion", {"-V"}, "", version},
      {"UnknownOption", {"-x"}, "", "", "word_puzzle: unrecognized option '-x'\n" + tryHelp, 1},
      {"UnknownLongOption",
       {"--colour"},
       "",
       "",
       "word_puzzle: unrecognized option '--colour'\n" + tryHelp,
       1},
      {"TwoFiles", {"a", "b"}, "", "", "word_puzzle: too many arguments: 'b'\n" + tryHelp, 1},
      {"SolveIsNotACommand",
       {"solve", "a.txt"},
       "",
       "",
       "word_puzzle: 'solve' is not a command: solving is the default, as in 'word_puzzle "
       "FILE'\n" +
           tryHelp,
       1},
      {"SideAndSize",
       {"make", "--side", "5", "--size=4x4"},
       "",
       "",
       "word_puzzle: options '--side' and '--size' cannot be given together\n" + tryHelp,
       1},
      {"SizeAndSide",
       {"make", "--size", "4x4", "--seed", "1", "--side", "5"},
       "",
       "",
       "word_puzzle: options '--size' and '--side' cannot be given together\n" + tryHelp,
       1},
      {"OutputTwice",
       {"-o", "a.txt", "-o", "b.txt"},
       "",
       "",
       "word_puzzle: option '-o' given twice\n" + tryHelp,
       1},
      {"OutputTwiceByBothNames",
       {"book", "--output=a.pdf", "-o", "b.pdf"},
       "",
       "",
       "word_puzzle: options '--output' and '-o' cannot be given together\n" + tryHelp,
       1},
      {"UnknownPaper",
       {"--pdf", "--paper", "b5"},
       "",
       "",
       "word_puzzle: unknown paper 'b5' (expected a4, letter, a5, 6x9in or 8.5x11in)\n",
       1},
      {"UnknownListOrder",
       {"--list-order=length"},
       "",
       "",
       "word_puzzle: invalid list order 'length' (expected alphabetical or given)\n",
       1},
      {"NameLineIsNotForCheck",
       {"check", "--name-line"},
       "",
       "",
       "word_puzzle: unrecognized option '--name-line'\n" + tryHelp,
       1},
      {"TwoOutputs",
       {"--svg", "--json", "a"},
       "",
       "",
       "word_puzzle: choose one of --svg, --html, --json, --ipuz, --play, --pdf and --png\n" +
           tryHelp,
       1},
      {"DoubleDashEndsTheOptions",
       {"--", "--help"},
       "",
       "",
       "word_puzzle: --help: No such file or directory\n",
       1},
      {"MissingFile",
       {"/nonexistent/animals.txt"},
       "",
       "",
       "word_puzzle: /nonexistent/animals.txt: No such file or directory\n",
       1},
      {"Directory", {kExamples}, "", "", "word_puzzle: " + kExamples + ": Is a directory\n", 1}};
  for (const CliCase &c : cases) {
    SCOPED_TRACE(c.name);
    expectRun(WORD_PUZZLE, c);
  }

  // Help and version written to a full device: said so, like any other output.
  for (const char *option : {"--help", "--version"}) {
    ProcessOptions full;
    full.stdoutPath = "/dev/full";
    const ProcessResult result = runProcess(WORD_PUZZLE, {option}, full);
    EXPECT_EQ(result.err, "word_puzzle: cannot write standard output\n") << option;
    EXPECT_EQ(result.exitStatus, 1) << option;
  }

  const ScratchDir scratch;
  const std::string path = scratch.write("bad.txt", "abcd\nabcd\nabc\nabcd\n\nx\n");
  const ProcessResult bad = runProcess(WORD_PUZZLE, {path});
  EXPECT_EQ(bad.err, "word_puzzle: " + path + ":3: row has 3 letters, expected 4\n");
}

// A play page lists only the words that can be found; the ones left out are named.
TEST(WordPuzzleCommandLine, PlayPageLeavesOutWordsThatReadNowhere) {
  const ProcessResult result = runProcess(WORD_PUZZLE, {"--play"}, "ab\nab\n\nab\nzz\nq q\n");
  EXPECT_EQ(result.err,
            "word_puzzle: the page leaves out 2 words that the grid does not hold: zz, q q\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out.rfind("<!doctype html>", 0), 0u);
  const ProcessResult whole = runProcess(WORD_PUZZLE, {"--play"}, "ab\nab\n\nab\n");
  EXPECT_EQ(whole.err, "");
}

// A book's manifest that cannot be read: one line naming the file (and the line, or the
// puzzle), exit status 1, and no book.
TEST(WordPuzzleCommandLine, BookManifestErrors) {
  const ScratchDir scratch;
  scratch.write("words.txt", "oak\nelm\nash\n");
  const std::string book = scratch.file("book.pdf");
  const struct {
    const char *name, *manifest, *error;
  } cases[] = {
      {"Syntax", "{\"puzzles\": [\n  {\"words\": \"words.txt\",}\n]}\n",
       ":2: syntax error while parsing object key - unexpected '}'; expected string literal"},
      {"NoPuzzles", "{\"title\": \"Trees\"}",
       ": a manifest is an object with a list of \"puzzles\""},
      {"MissingWords", "{\"puzzles\": [{\"title\": \"Trees\"}]}",
       ": puzzle 1: \"words\" is missing"},
      {"MissingFile", "{\"puzzles\": [{\"words\": \"words.txt\"}, {\"words\": \"nowhere.txt\"}]}",
       ": puzzle 2: SCRATCH/nowhere.txt: No such file or directory"},
      {"BadSize", "{\"puzzles\": [{\"words\": \"words.txt\", \"size\": \"big\"}]}",
       ": puzzle 1: invalid size 'big' (expected COLUMNSxROWS)"},
      {"BadSeed", "{\"seed\": -1, \"puzzles\": [{\"words\": \"words.txt\"}]}",
       ": \"seed\" is not a whole number"},
      {"TooSmall",
       "{\"puzzles\": [{\"words\": \"words.txt\"}, {\"words\": \"words.txt\", \"size\": \"2x2\"}]}",
       ": puzzle 2: SCRATCH/words.txt: a side of 2 has 4 cells, fewer than the 9 letters of "
       "the words"},
      {"UnknownPaper", "{\"paper\": \"b5\", \"puzzles\": [{\"words\": \"words.txt\"}]}",
       ": unknown paper 'b5'"},
      {"UnknownKey", "{\"titel\": \"Trees\", \"puzzles\": [{\"words\": \"words.txt\"}]}",
       ": unknown key \"titel\""},
      {"UnknownPuzzleKey",
       "{\"puzzles\": [{\"words\": \"words.txt\"}, {\"words\": \"words.txt\", \"sizee\": "
       "\"9x9\"}]}",
       ": puzzle 2: unknown key \"sizee\""},
  };
  for (const auto &c : cases) {
    const std::string manifest = scratch.write("book.json", c.manifest);
    const ProcessResult result = runProcess(WORD_PUZZLE, {"book", "-o", book, manifest});
    std::string expected = "word_puzzle: " + manifest + c.error + "\n";
    if (const size_t at = expected.find("SCRATCH"); at != std::string::npos) {
      expected.replace(at, 7, scratch.path());
    }
    EXPECT_EQ(result.err, expected) << c.name;
    EXPECT_EQ(result.exitStatus, 1) << c.name;
    EXPECT_FALSE(std::filesystem::exists(book)) << c.name;
  }
}

// A manifest names its word lists and masks beside it, or anywhere by an absolute path.
TEST(WordPuzzleCommandLine, BookFindsFilesBesideItsManifestOrByAbsolutePath) {
  const ScratchDir scratch;
  const std::string words = scratch.write("words.txt", "oak\nelm\nash\n");
  const std::string mask = scratch.write("mask.txt", "####\n####\n####\n####\n");
  std::filesystem::create_directory(scratch.file("book"));
  const std::string book = scratch.file("book.pdf");
  const struct {
    const char *name;
    std::string manifest;
  } cases[] = {
      {"Beside", "{\"puzzles\": [{\"words\": \"../words.txt\", \"shape\": \"../mask.txt\"}]}"},
      {"Absolute", "{\"puzzles\": [{\"words\": \"" + words + "\", \"shape\": \"" + mask + "\"}]}"},
  };
  for (const auto &c : cases) {
    const std::string manifest = scratch.write("book/book.json", c.manifest);
    const ProcessResult result = runProcess(WORD_PUZZLE, {"book", "-o", book, manifest});
    EXPECT_EQ(result.err, "") << c.name;
    EXPECT_EQ(result.exitStatus, 0) << c.name;
    EXPECT_TRUE(std::filesystem::exists(book)) << c.name;
    std::filesystem::remove(book);
  }
}

// A book is written as its pages are drawn: where the bytes cannot go, exit status 1 and one
// line naming the output, and no file (nor a temporary one) left behind.
TEST(WordPuzzleCommandLine, BookOutputErrors) {
  const ScratchDir scratch;
  scratch.write("words.txt", "oak\nelm\nash\n");
  const std::string manifest =
      scratch.write("book.json", "{\"puzzles\": [{\"words\": \"words.txt\"}]}");
  ProcessOptions full;
  full.stdoutPath = "/dev/full";
  const ProcessResult toFull = runProcess(WORD_PUZZLE, {"book", manifest}, full);
  EXPECT_EQ(toFull.err, "word_puzzle: cannot write standard output\n");
  EXPECT_EQ(toFull.exitStatus, 1);

  const std::string nowhere = scratch.file("missing/book.pdf");
  const ProcessResult toNowhere = runProcess(WORD_PUZZLE, {"book", "-o", nowhere, manifest});
  EXPECT_EQ(toNowhere.err, "word_puzzle: " + nowhere + ": No such file or directory\n");
  EXPECT_EQ(toNowhere.exitStatus, 1);

  const std::string book = scratch.file("book.pdf");
  const ProcessResult written = runProcess(WORD_PUZZLE, {"book", "-o", book, manifest});
  EXPECT_EQ(written.exitStatus, 0) << written.err;
  size_t files = 0;
  for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(scratch.path())) {
    ++files;
  }
  EXPECT_EQ(files, 3u) << "the words, the manifest and the book, no temporary file";
}

// The first row is read no further than the side limit: an endless line is refused at once.
TEST(WordPuzzleCommandLine, EndlessFirstLine) {
  const ProcessResult result = runProcess(WORD_PUZZLE, {"/dev/zero"});
  EXPECT_EQ(result.err,
            "word_puzzle: /dev/zero:1: grid rows of more than 5000 letters are not supported\n");
  EXPECT_EQ(result.exitStatus, 1);
}

// -o writes the output whole into the file, replacing it; a failed run leaves the file that
// was there, and no temporary file beside it.
TEST(WordPuzzleCommandLine, OutputFile) {
  const ScratchDir scratch;
  const std::string out = scratch.file("key.svg");
  const std::string puzzle = kExamples + "/animals.txt";
  const ProcessResult svg = runProcess(WORD_PUZZLE, {"--svg", "-o", out, puzzle});
  EXPECT_EQ(svg.exitStatus, 0) << svg.err;
  EXPECT_EQ(svg.out, "");
  EXPECT_EQ(fileContents(out), runProcess(WORD_PUZZLE, {"--svg", puzzle}).out);

  const ProcessResult bad = runProcess(WORD_PUZZLE, {"--output=" + out}, "ab\nabc\n");
  EXPECT_EQ(bad.exitStatus, 1);
  EXPECT_EQ(fileContents(out), runProcess(WORD_PUZZLE, {"--svg", puzzle}).out) << "clobbered";

  const ProcessResult text =
      runProcess(WORD_PUZZLE, {"make", "--seed", "2", "-o", out}, "oak\nelm\n");
  EXPECT_EQ(text.exitStatus, 0) << text.err;
  EXPECT_EQ(fileContents(out), runProcess(WORD_PUZZLE, {"make", "--seed", "2"}, "oak\nelm\n").out);

  const std::string noFolder = scratch.file("missing/key.svg");
  const ProcessResult unwritable = runProcess(WORD_PUZZLE, {"-o", noFolder, puzzle});
  EXPECT_EQ(unwritable.err, "word_puzzle: " + noFolder + ": No such file or directory\n");
  EXPECT_EQ(unwritable.exitStatus, 1);
  const ProcessResult intoFolder = runProcess(WORD_PUZZLE, {"-o", scratch.path(), puzzle});
  EXPECT_EQ(intoFolder.err, "word_puzzle: " + scratch.path() + ": Is a directory\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "a temporary file was left behind";
}

// -o replaces a file, never what it writes into: a symbolic link stays a link and its file
// is replaced, a replaced file keeps its mode, and a FIFO or a device is written into.
TEST(WordPuzzleCommandLine, OutputKeepsWhatItWritesInto) {
  const ScratchDir scratch;
  const std::string puzzle = scratch.write("puzzle.txt", "ab\ncd\n\nab\n");
  const std::string answers = runProcess(WORD_PUZZLE, {puzzle}).out;
  namespace fs = std::filesystem;

  fs::create_directory(scratch.file("keys"));
  scratch.write("keys/key.txt", "old\n");
  fs::create_symlink("keys/key.txt", scratch.file("link"));
  const ProcessResult viaLink = runProcess(WORD_PUZZLE, {"-o", scratch.file("link"), puzzle});
  EXPECT_EQ(viaLink.exitStatus, 0) << viaLink.err;
  EXPECT_TRUE(fs::is_symlink(scratch.file("link")));
  EXPECT_EQ(fileContents(scratch.file("keys/key.txt")), answers);
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.file("keys")), fs::directory_iterator()),
            1)
      << "the temporary file was not beside the link's file";

  const std::string secret = scratch.write("secret.txt", "old\n");
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(runProcess(WORD_PUZZLE, {"-o", secret, puzzle}).exitStatus, 0);
  EXPECT_EQ(fileContents(secret), answers);
  EXPECT_EQ(fs::status(secret).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // (The test holds the FIFO's reading end, so that the program's open does not wait; the
  // answers are small enough to wait in the pipe.)
  const std::string fifo = scratch.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const ProcessResult toFifo = runProcess(WORD_PUZZLE, {"-o", fifo, puzzle});
  std::string read(4096, '\0');
  const ssize_t got = ::read(reader, read.data(), read.size());
  close(reader);
  EXPECT_EQ(toFifo.exitStatus, 0) << toFifo.err;
  EXPECT_EQ(read.substr(0, got > 0 ? static_cast<size_t>(got) : 0), answers);
  // (Stops here when a FIFO was replaced, rather than replace /dev/null where that is allowed.)
  ASSERT_TRUE(fs::is_fifo(fifo)) << "the FIFO was replaced";

  const ProcessResult toNull = runProcess(WORD_PUZZLE, {"-o", "/dev/null", puzzle});
  EXPECT_EQ(toNull.exitStatus, 0) << toNull.err;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A message that spells a word to avoid, so that no grid can hold it, is named as the reason.
TEST(WordPuzzleCommandLine, MessageThatSpellsAnAvoidedWord) {
  const ScratchDir scratch;
  const std::string avoid = scratch.write("avoid.txt", "zz\n");
  const CliCase cases[] = {
      {"DefaultList",
       {"make", "--seed", "1", "--message", "xxxx"},
       "cat\ndog\n",
       "",
       "word_puzzle: stdin: the message spells 'xx', a word to avoid\n",
       1},
      {"OwnList",
       {"make", "--seed", "2", "--avoid", "none", "--avoid", avoid, "--message", "zz-zz"},
       "oak\nelm\n",
       "",
       "word_puzzle: stdin: the message spells 'zz', a word to avoid\n",
       1},
  };
  for (const CliCase &c : cases) {
    SCOPED_TRACE(c.name);
    expectRun(WORD_PUZZLE, c);
  }
}

// The output is never written over the input, by whatever name it is given: the input
// stays as it was.
TEST(WordPuzzleCommandLine, OutputThatWouldReplaceTheInput) {
  const ScratchDir scratch;
  const std::string puzzle = scratch.write("puzzle.txt", "ab\ncd\n\nab\n");
  const std::string words = scratch.write("words.txt", "oak\nelm\n");
  std::filesystem::create_symlink(puzzle, scratch.file("link"));
  std::filesystem::create_hard_link(puzzle, scratch.file("hard"));
  const std::string manifest =
      scratch.write("book.json", "{\"puzzles\": [{\"words\": \"words.txt\"}]}");
  const std::vector<std::string> cases[] = {
      {puzzle, "-o", puzzle},
      {puzzle, "-o", scratch.path() + "/./puzzle.txt"},
      {puzzle, "-o", scratch.file("link")},
      {puzzle, "--json", "-o", scratch.file("hard")},
      {"check", "-o", puzzle, puzzle},
      {"make", words, "-o", words},
      {"book", manifest, "-o", manifest},
  };
  for (const auto &args : cases) {
    const ProcessResult result = runProcess(WORD_PUZZLE, args);
    const std::string &output = *(std::find(args.begin(), args.end(), "-o") + 1);
    EXPECT_EQ(result.err, "word_puzzle: " + output + ": the output would replace the input\n")
        << output;
    EXPECT_EQ(result.exitStatus, 1) << output;
  }
  EXPECT_EQ(fileContents(puzzle), "ab\ncd\n\nab\n");
  EXPECT_EQ(fileContents(words), "oak\nelm\n");
  EXPECT_EQ(fileContents(manifest), "{\"puzzles\": [{\"words\": \"words.txt\"}]}");
}

// A folder where a file is named, to read or to write, is said to be one, the same way for
// every option; nothing is written into it.
TEST(WordPuzzleCommandLine, FolderForAFile) {
  const ScratchDir scratch;
  const std::string puzzle = scratch.write("puzzle.txt", "ab\ncd\n\nab\n");
  const std::string folder = scratch.file("folder");
  std::filesystem::create_directory(folder);
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"-o", folder + "/", puzzle}, folder + "/"},
      {{"-o", scratch.file("new/"), puzzle}, scratch.file("new/")},
      {{"make", "--shape", folder + "/"}, folder + "/"},
      {{"make", "--shape", folder}, folder},
      {{"make", "--avoid", folder}, folder},
      {{"check", "--avoid", folder + "/", puzzle}, folder + "/"},
  };
  for (const auto &c : cases) {
    const ProcessResult result = runProcess(WORD_PUZZLE, c.args, "oak\nelm\n");
    EXPECT_EQ(result.err, "word_puzzle: " + c.named + ": Is a directory\n") << c.args[1];
    EXPECT_EQ(result.exitStatus, 1) << c.args[1];
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << c.args[1];
  }
}

// A count of one takes the singular, any other the plural, in every message that counts.
TEST(WordPuzzleCommandLine, CountsAgreeWithTheirNouns) {
  const ScratchDir scratch;
  const std::string mask = scratch.write("mask.txt", "##\n#\n");
  const std::string avoid = scratch.write("avoid.txt", "ab\ncd\n");
  const std::string noneFound = "ab\ncd\n\nzz\nzy\n";
  const CliCase cases[] = {
      {"OneCell",
       {"make", "--seed", "1", "--side", "1"},
       "cat\ndog\n",
       "",
       "word_puzzle: stdin: a side of 1 has 1 cell, fewer than the 6 letters of the words\n",
       1},
      {"MessageOfOneLetter",
       {"make", "--seed", "1", "--side", "3", "--avoid", "none", "--message", "x"},
       "abc\ndef\nghi\n",
       "",
       "word_puzzle: stdin: the message has 1 letter, more than the 0 cells that the words leave "
       "on a side of 3; a side of 4 would hold it\n",
       1},
      {"MaskRowOfOneCell",
       {"make", "--shape", mask},
       "ab\n",
       "",
       "word_puzzle: " + mask + ":2: mask row has 1 cell, expected 2\n",
       1},
      {"TwoAvoidedWords",
       {"check", "--avoid", "none", "--avoid", avoid},
       "ab\ncd\n\nac\n",
       "ac: once: row 1, column 1, down\navoided: ab: row 1, column 1, right\navoided: cd: row 2, "
       "column 1, right\nleftover letters: bd\n2 avoided words spelled\n",
       "",
       1},
      {"PlayPageLeavesOutOne",
       {"--play", "-o", "/dev/null"},
       "ab\ncd\n\nab\nzz\n",
       "",
       "word_puzzle: the page leaves out 1 word that the grid does not hold: zz\n"},
  };
  for (const CliCase &c : cases) {
    SCOPED_TRACE(c.name);
    expectRun(WORD_PUZZLE, c);
  }
}

// A square puzzle of `side` rows of `letters` repeated, then the words.
std::string puzzleText(int side, const std::string &letters,
                       const std::vector<std::string> &words) {
  std::string text;
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      text += letters[static_cast<size_t>(row + column) % letters.size()];
    }
    text += "\n";
  }
  text += "\n";
  for (const std::string &word : words) {
    text += word + "\n";
  }
  return text;
}

// `count` different words of four letters.
std::vector<std::string> manyWords(int count) {
  std::vector<std::string> words;
  for (int k = 0; k < count; ++k) {
    std::string word;
    for (int n = k, letter = 0; letter < 4; ++letter, n /= 26) {
      word += static_cast<char>('a' + n % 26);
    }
    words.push_back(word);
  }
  return words;
}

// A printed page that cannot be drawn is refused with the reason: exit status 1, and the file
// that was there kept whole, with no temporary file beside it.
TEST(WordPuzzleCommandLine, PrintedPageThatCannotBeDrawn) {
  const struct {
    const char *name;
    std::vector<std::string> args;
    std::string puzzle, error;
  } cases[] = {
      {"PngTooTall",
       {"--png"},
       puzzleText(5, "abcde", manyWords(2500)),
       "the picture would be 20 pages of a4, taller than a PNG can be (18 pages at most)"},
      // (Its letters would be too small to read, and the key's 2.8 million places would take
      // gigabytes.)
      {"PdfGridTooSmallToRead",
       {"--pdf"},
       puzzleText(600, "ab", {"ab", "ba", "aab", "bba"}),
       "the grid of 600 x 600 cells is too large to print on a4 (its letters would be smaller "
       "than 3 points; a4 shows at most 104 x 142 cells)"},
      {"SheetGridTooSmallToRead",
       {"make", "--side", "120", "--seed", "1", "--png", "--paper", "a5"},
       "oak\nelm\n",
       "the grid of 120 x 120 cells is too large to print on a5 (its letters would be smaller "
       "than 3 points; a5 shows at most 69 x 92 cells)"},
      {"KeyOfMorePlacesThanAPageShows",
       {"--pdf"},
       puzzleText(60, "a", {"aa", "aaa", "aaaa", "aaaaa", "aaaaaa"}),
       "the answer key marks 133420 places, more than a printed page can show (131072 at most)"},
  };
  for (const auto &c : cases) {
    const ScratchDir scratch;
    const std::string puzzle = scratch.write("puzzle.txt", c.puzzle);
    const std::string out = scratch.write("key", "OLD\n");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", out, puzzle});
    const ProcessResult result = runProcess(WORD_PUZZLE, args);
    EXPECT_EQ(result.err, "word_puzzle: " + c.error + "\n") << c.name;
    EXPECT_EQ(result.exitStatus, 1) << c.name;
    EXPECT_TRUE(fileContents(out) == "OLD\n") << c.name << ": the file was replaced";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()),
                            std::filesystem::directory_iterator()),
              2)
        << c.name << ": a temporary file was left behind";
  }
}

// At a terminal, a person is told where the puzzle is read from and how to end it.
TEST(WordPuzzleCommandLine, SaysWhenItReadsATerminal) {
  ProcessOptions options;
  options.stdinTerminal = true;
  const ProcessResult result = runProcess(WORD_PUZZLE, {}, options);
  EXPECT_EQ(result.err, "word_puzzle: reading the puzzle from standard input (end it with "
                        "Ctrl-D)\nword_puzzle: stdin: empty grid\n");
}

TEST(WordPuzzleCommandLine, HugeInputs) {
  const std::string longLine(1 << 20, 'a');
  ProcessResult huge = runProcess(WORD_PUZZLE, {}, longLine + "\n");
  EXPECT_EQ(huge.err,
            "word_puzzle: stdin:1: grid rows of more than 5000 letters are not supported\n");
  EXPECT_EQ(huge.exitStatus, 1);

  // A 2000 x 2000 grid with a word planted along its main diagonal, and a word as long as the
  // longest side; a line longer than any word is refused.
  const int side = 2000;
  std::string input;
  for (int r = 0; r < side; ++r) {
    std::string row(side, 'b');
    row[r] = 'a';
    input += row + "\n";
  }
  input += "\naaaa\n";
  const ProcessResult tooLong = runProcess(WORD_PUZZLE, {}, input + longLine + "\n");
  EXPECT_EQ(tooLong.err, "word_puzzle: stdin:2003: line of more than 320000 bytes: a word has at "
                         "most 5000 letters\n");
  const std::string longestWord(5000, 'a');
  ProcessResult big = runProcess(WORD_PUZZLE, {}, input + longestWord + "\n");
  EXPECT_EQ(big.exitStatus, 0) << big.err;
  std::string places;
  for (int r = 1; r <= side; ++r) {
    const std::string cell = "row " + std::to_string(r) + ", column " + std::to_string(r);
    places += r <= side - 3 ? "; " + cell + ", down-right" : "";
    places += r >= 4 ? "; " + cell + ", up-left" : "";
  }
  EXPECT_EQ(big.out.substr(0, big.out.find("\n\n") + 1),
            "aaaa: " + places.substr(2) + "\n" + longestWord + ": not found\n");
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
  const std::string highlighted = "\033[1;32ma\033[0m\033[1;32mb\033[0m\ncd\n";
  for (const Case &c : {Case{"", highlighted}, Case{"1", "ab\n..\n"}}) {
    ProcessOptions options;
    options.input = "ab\ncd\n\nab\n";
    options.stdoutTerminal = true;
    options.environment = {"NO_COLOR=" + c.noColor};
    const ProcessResult result = runProcess(WORD_PUZZLE, {}, options);
    EXPECT_EQ(result.out, "ab: row 1, column 1, right\n\n" + c.grid) << "NO_COLOR=" << c.noColor;
    EXPECT_EQ(result.exitStatus, 0);
  }
}

// Words holding control characters reach a terminal shown, not obeyed (ESC could set the
// title or clear the screen); a file or a pipe gets the bytes as they are.
TEST(WordPuzzleCommandLine, TerminalShowsControlCharacters) {
  const std::string word = "a\033]0;T\007b\u009b2J";
  const std::string shown = "a\\e]0;T\\x07b\\u009b2J";
  const std::string puzzle = "ab\ncd\n\nab\n" + word + "\n";
  const std::string notFound = ": not found (U+001B is not a letter)\n";
  const struct {
    std::string name;
    std::vector<std::string> args;
    bool terminal;
    std::vector<std::string> environment;
    std::string out, err;
  } cases[] = {
      {"HighlightedAnswers", {}, true, {"NO_COLOR="}, shown + notFound, ""},
      {"PlainAnswers", {}, true, {"NO_COLOR=1"}, shown + notFound, ""},
      {"AnswersToAFile", {}, false, {"NO_COLOR=1"}, word + notFound, ""},
      {"Check", {"check", "--avoid", "none"}, true, {}, shown + ": missing\n", ""},
      {"CheckToAFile", {"check", "--avoid", "none"}, false, {}, word + ": missing\n", ""},
      {"PlayPageNote",
       {"--play", "-o", "/dev/null"},
       true,
       {},
       "",
       "word_puzzle: the page leaves out 1 word that the grid does not hold: " + shown + "\n"},
      {"PlayPageNoteToAFile",
       {"--play", "-o", "/dev/null"},
       false,
       {},
       "",
       "word_puzzle: the page leaves out 1 word that the grid does not hold: " + word + "\n"},
  };
  for (const auto &c : cases) {
    ProcessOptions options;
    options.input = puzzle;
    options.stdoutTerminal = c.terminal;
    options.stderrTerminal = c.terminal;
    options.environment = c.environment;
    const ProcessResult result = runProcess(WORD_PUZZLE, c.args, options);
    EXPECT_NE(result.out.find(c.out), std::string::npos) << c.name << ": " << result.out;
    EXPECT_EQ(result.err, c.err) << c.name;
  }
}

// Control characters shown for a terminal; layout (tab, newline) and every other character,
// whatever its bytes, kept.
TEST(TerminalText, ShowsControlCharactersOnly) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain\ttext\n", "plain\ttext\n"},
      {"\033[2J\r\007\x7f", "\\e[2J\\x0d\\x07\\x7f"},
      {std::string("nul\0", 4), "nul\\x00"},
      {"\u0085\u009b\u00a0", "\\u0085\\u009b\u00a0"},
      {"\u00e9\u20ac\u0142\u0100", "\u00e9\u20ac\u0142\u0100"}, // (bytes 0x80 to 0x9F inside)
      {"\xc2", "\xc2"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(terminalText(c.text), c.shown);
  }
}

TEST(OccursAt, RejectsAMatchWhoseLettersDiffer) {
  const Letters letters{3, 3, "catdogeel"};
  EXPECT_TRUE(occursAt(letters, "cat", Place{0, 0, Direction::kRight}));
  EXPECT_TRUE(occursAt(letters, "cde", Place{0, 0, Direction::kDown}));
  EXPECT_TRUE(occursAt(letters, "loc", Place{2, 2, Direction::kUpLeft}));
  // A record as a hash collision would give it: right place and direction, other letters.
  EXPECT_FALSE(occursAt(letters, "cab", Place{0, 0, Direction::kRight}));
  EXPECT_FALSE(occursAt(letters, "cats", Place{0, 0, Direction::kRight})) << "runs off the grid";
  EXPECT_FALSE(occursAt(letters, "cat", Place{-1, 0, Direction::kRight}));
}

// --- text for the markup outputs ------------------------------------------------------------

TEST(MarkupText, KeepsWellFormedUtf8AndReplacesTheRest) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    std::string name, text, expected;
  };
  const Case cases[] = {
      {"Ascii", "cat", "cat"},
      {"TwoBytes", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"ThreeBytes", "\xE2\x9C\x93", "\xE2\x9C\x93"},
      {"FourBytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"LargestCharacter", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"LoneLatin1Byte", "\xE9t\xE9", replacement + "t" + replacement},
      {"OverlongTwoBytes", "\xC0\xAF", replacement + replacement},
      {"OverlongThreeBytes", "\xE0\x80\xAF", replacement + replacement + replacement},
      {"OverlongFourBytes", "\xF0\x8F\xBF\xBF",
       replacement + replacement + replacement + replacement},
      {"Surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
      {"LeadBeyondF4", "\xF5\x80\x80\x80", replacement + replacement + replacement + replacement},
      {"BeyondTheLargest", "\xF4\x90\x80\x80",
       replacement + replacement + replacement + replacement},
      {"CutShort", "a\xE2\x9C", "a" + replacement + replacement},
      {"ControlCharacters", std::string("a\tb\0c\x7F", 6),
       "a" + replacement + "b" + replacement + "c" + replacement}};
  for (const Case &c : cases) {
    EXPECT_EQ(printableUtf8(c.text), c.expected) << c.name;
  }
  EXPECT_EQ(xmlText("a&b<c>\"d'\xE9"), "a&amp;b&lt;c&gt;&quot;d&apos;" + replacement);
}

// --- every occurrence, checked against the letter-by-letter reference ----------------------

// The places of each word, as solve() finds them with an engine. Small bands by default, so
// that grids of a few hundred rows are searched in two.
std::vector<std::vector<Place>> solvedPlaces(const Puzzle &puzzle, Engine engine = Engine::kChosen,
                                             long long cellsPerBand = 100'000) {
  std::vector<std::vector<Place>> places;
  for (const Answer &answer : solveWith(puzzle, {}, engine, cellsPerBand)) {
    places.emplace_back(answer.places.begin(), answer.places.end());
  }
  return places;
}

// Every engine finds what the reference finds.
void expectReferenceResults(const Puzzle &puzzle, const std::string &what,
                            long long cellsPerBand = 100'000) {
  const auto expected = referenceSolve(puzzle);
  for (Engine engine :
       {Engine::kChosen, Engine::kProbe, Engine::kAutomaton, Engine::kAutomatonListingPlaces}) {
    const auto actual = solvedPlaces(puzzle, engine, cellsPerBand);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      ASSERT_EQ(actual[k], expected[k])
          << what << ", engine " << static_cast<int>(engine) << ", word " << puzzle.words[k].text;
    }
  }
}

// A random puzzle of height x width letters from the first `alphabet` of the alphabet, and
// words of which about half are read off the grid in a random direction (so they occur,
// often many times, on a small alphabet), the rest random; some in upper case, some repeated.
Puzzle randomPuzzle(std::mt19937 &random, int height, int width, int alphabet, int words,
                    int longest) {
  std::vector<std::string> rows;
  for (int r = 0; r < height; ++r) {
    std::string row;
    for (int c = 0; c < width; ++c) {
      row += static_cast<char>('a' + random() % alphabet);
    }
    rows.push_back(row);
  }
  std::vector<std::string> texts;
  for (int k = 0; k < words; ++k) {
    if (k > 0 && random() % 8 == 0) {
      texts.push_back(texts[random() % k]);
      continue;
    }
    const int length = 1 + static_cast<int>(random() % longest);
    const Step step = stepOf(kAllDirections[random() % 8]);
    int r = static_cast<int>(random() % height), c = static_cast<int>(random() % width);
    const bool planted = random() % 2 == 0;
    std::string word;
    for (int i = 0; i < length; ++i, r += step.rows, c += step.columns) {
      const bool inside = r >= 0 && r < height && c >= 0 && c < width;
      word += planted && inside ? rows[r][c] : static_cast<char>('a' + random() % alphabet);
    }
    if (random() % 3 == 0) {
      word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    }
    texts.push_back(word);
  }
  return puzzleOf(rows, texts);
}

TEST(EveryOccurrence, SmallPuzzlesOnOneToThreeLetters) {
  std::mt19937 random(42);
  for (int round = 0; round < 400; ++round) {
    const int side = 1 + static_cast<int>(random() % 14);
    const int alphabet = 1 + round % 3;
    expectReferenceResults(randomPuzzle(random, side, side, alphabet, 15, side + 2),
                           "round " + std::to_string(round));
  }
}

// Words of more letters than the search has codes for letters beyond a to z (a few hundred):
// a long word of one accented letter, and one of 300 distinct letters, beside short words.
TEST(EveryOccurrence, LongWordsOfManyLettersBeyondAToZ) {
  std::string cjk, cjkBack;
  for (char32_t letter = U'\u4e00'; letter < U'\u4e00' + 300; ++letter) {
    const std::string utf8 = {static_cast<char>(0xE0 | (letter >> 12)),
                              static_cast<char>(0x80 | ((letter >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (letter & 0x3F))};
    cjk += utf8;
    cjkBack.insert(0, utf8);
  }
  const auto repeated = [](const std::string &letter, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) {
      text += letter;
    }
    return text;
  };
  const std::string accented = repeated("\u00e9", 301);
  const Puzzle puzzle =
      puzzleOf({accented, "E" + repeated("\u00c9", 299) + "x", cjk + "x", cjkBack + "y"},
               {repeated("\u00e9", 229), repeated("\u00c9", 300), cjk,
                cjkBack.substr(0, size_t{3} * 250), "\u00e9x", "\u4e00\u4e01"});
  expectReferenceResults(puzzle, "long words");
  EXPECT_EQ(solve(puzzle)[0].places.size(), 2U * 73 + 2U * 71);
}

// The maker proves a puzzle by the solver: a word of 229 Cyrillic letters is made.
TEST(EveryOccurrence, TheMakerPlacesALongWordBeyondAToZ) {
  std::mt19937 random(3);
  std::string word;
  for (int k = 0; k < 229; ++k) {
    const auto letter = static_cast<char32_t>(U'\u0430' + random() % 32);
    word += {static_cast<char>(0xC0 | (letter >> 6)), static_cast<char>(0x80 | (letter & 0x3F))};
  }
  MakeOptions options;
  options.seed = 1;
  const Result<Puzzle> made = puzzleMade(wordList({word}), options);
  ASSERT_TRUE(made.ok()) << made.error().message;
  EXPECT_TRUE(passes(auditPuzzle(*made, {})));
}

// Grids larger than one tile of the search, so that words cross the tiles' borders in every
// direction; the sides put the borders at different places. The largest are searched in two
// bands of rows at once, so that words cross the bands' border too.
TEST(EveryOccurrence, PuzzlesLargerThanOneTile) {
  struct Case {
    int side, alphabet, words;
  };
  std::mt19937 random(7);
  for (const Case &c : {Case{257, 1, 4}, Case{300, 2, 12}, Case{521, 2, 12}, Case{300, 3, 12},
                        Case{521, 26, 60}, Case{760, 2, 12}, Case{760, 26, 40}}) {
    expectReferenceResults(randomPuzzle(random, c.side, c.side, c.alphabet, c.words, 20),
                           "side " + std::to_string(c.side) + ", " + std::to_string(c.alphabet) +
                               " letters");
  }
}

// Grids of one or two rows or columns, and others far thinner than a tile: searched as they
// are, not squared. Long enough that words cross the probe search's tile borders, and, in
// bands of a few thousand cells, the borders of the bands of rows (a row a band on two rows).
TEST(EveryOccurrence, ThinPuzzles) {
  struct Case {
    int rows, columns, alphabet, words;
  };
  std::mt19937 random(11);
  for (const Case &c :
       {Case{1, 1, 1, 4}, Case{1, 7, 2, 12}, Case{7, 1, 2, 12}, Case{1, 600, 1, 4},
        Case{1, 600, 2, 12}, Case{2, 600, 2, 12}, Case{600, 2, 2, 12}, Case{2, 600, 26, 60},
        Case{600, 2, 26, 60}, Case{1, 5000, 3, 12}, Case{2, 5000, 2, 12}, Case{5000, 2, 2, 12},
        Case{2, 5000, 26, 60}, Case{5000, 2, 26, 60}, Case{20, 700, 2, 12}, Case{300, 40, 3, 12},
        Case{40, 5000, 26, 40}, Case{5000, 40, 26, 40}}) {
    expectReferenceResults(randomPuzzle(random, c.rows, c.columns, c.alphabet, c.words, 20),
                           std::to_string(c.rows) + " x " + std::to_string(c.columns) + ", " +
                               std::to_string(c.alphabet) + " letters",
                           2'000);
  }
}

// Words whose hashes the search cannot tell from zero or from another word. Each is planted
// so that the troublesome place comes after the true one in reading order.
//  - kZeroHash: its hash is 0 modulo 2^64. Found by a meet-in-the-middle search: for random
//    8-letter first halves A, the second half B must hash to -A * 101^8, and B never wraps,
//    so a base-101 digit check decides it (about 10^8 tries).
//  - kEqualHashA, kEqualHashB: different words of 11 letters with equal hashes. Found by
//    lattice reduction (LLL) of the lattice of letter differences d with
//    sum d_i * 101^(10 - i) = 0 modulo 2^64; the reduced basis held one with every |d_i| <= 25.
//  - thueMorse(1024) and its complement: the classic pair of strings on two letters whose
//    hashes agree modulo 2^64 once the length reaches 1024.
const std::string kZeroHash = "sifwirujtvyjfmkn";
const std::string kEqualHashA = "aaopataapaa";
const std::string kEqualHashB = "puaayausaes";

uint64_t hashOf(const std::string &word) {
  const std::string text = word + '\0';
  return hash(text.data(), static_cast<int32_t>(text.size()));
}

std::string thueMorse(size_t length, char zero, char one) {
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    text += std::popcount(i) % 2 == 0 ? zero : one;
  }
  return text;
}

// A grid of side filled with filler, with texts written into it.
struct Planted {
  std::string text;
  Place place;
};
Puzzle plantedPuzzle(int side, char filler, const std::vector<Planted> &texts,
                     const std::vector<std::string> &words) {
  std::vector<std::string> rows(side, std::string(side, filler));
  for (const Planted &p : texts) {
    for (size_t i = 0; i < p.text.size(); ++i) {
      const Cell cell = p.place.letter(static_cast<int>(i));
      rows[cell.row][cell.column] = p.text[i];
    }
  }
  return puzzleOf(rows, words);
}

constexpr Direction kRight = Direction::kRight, kUpLeft = Direction::kUpLeft,
                    kUpRight = Direction::kUpRight;

TEST(EveryOccurrence, WordsWithZeroOrEqualHashes) {
  ASSERT_EQ(hashOf(kZeroHash), 0u);
  ASSERT_EQ(hashOf(kEqualHashA), hashOf(kEqualHashB));
  ASSERT_NE(kEqualHashA, kEqualHashB);

  const Puzzle zero = plantedPuzzle(
      17, 'z',
      {{kZeroHash, {0, 0, kRight}}, {kZeroHash, {16, 16, kUpLeft}}, {kZeroHash, {16, 0, kUpRight}}},
      {kZeroHash});
  expectReferenceResults(zero, "zero hash");
  EXPECT_EQ(solvedPlaces(zero)[0],
            (std::vector<Place>{{0, 0, kRight}, {16, 0, kUpRight}, {16, 16, kUpLeft}}));

  // The true place first, its collision later, in the same direction and in others.
  const Puzzle equal = plantedPuzzle(12, 'z',
                                     {{kEqualHashA, {0, 0, kRight}},
                                      {kEqualHashB, {5, 0, kRight}},
                                      {kEqualHashB, {11, 11, kUpLeft}}},
                                     {kEqualHashA, kEqualHashB});
  expectReferenceResults(equal, "equal hashes");
  EXPECT_EQ(solvedPlaces(equal)[0], (std::vector<Place>{{0, 0, kRight}}));
}

TEST(EveryOccurrence, LongComplementPatternsWithEqualHashes) {
  const std::string pattern = thueMorse(1024, 'a', 'b'), complement = thueMorse(1024, 'b', 'a');
  ASSERT_EQ(hashOf(pattern), hashOf(complement));
  const Puzzle puzzle = plantedPuzzle(
      1024, 'c', {{pattern, {0, 0, kRight}}, {complement, {1000, 0, kRight}}}, {pattern});
  // The pattern reads the same both ways (a Thue-Morse prefix of 4^5 letters).
  EXPECT_EQ(solvedPlaces(puzzle)[0],
            (std::vector<Place>{{0, 0, kRight}, {0, 1023, Direction::kLeft}}));
}

} // namespace
