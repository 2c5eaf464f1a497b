// The library as a program uses it: read, solve, make and render through the public header,
// errors as values, and the table of output formats against what word_puzzle writes.
#include "cli_case.h"
#include "key_capsules.h"
#include "labkit/wordsearch.h"
#include "line_automaton.h"
#include "model_internal.h"
#include "play.h"
#include "print_internal.h"
#include "reference_solver.h"
#include "scratch_dir.h"
#include "sheets.h"
#include "word_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using namespace labkit::wordsearch;

const std::string kExamples = EXAMPLES_DIR;
const std::string kSmall = "CAT\nXOX\nXXG\n\ncat\ncog\ndog\n";

TEST(Library, ReadsSolvesAndRenders) {
  const Result<Puzzle> puzzle = parsePuzzle(kSmall);
  ASSERT_TRUE(puzzle) << puzzle.error().message;
  EXPECT_EQ(puzzle->grid.rows(), 3);
  EXPECT_EQ(puzzle->grid.letter({2, 2}), "G");
  EXPECT_EQ(puzzle->words[2], (Word{"dog", 7}));

  const Solution solution = solve(*puzzle);
  ASSERT_EQ(solution.size(), 3u);
  EXPECT_EQ(solution[0].places, (std::vector<Place>{{0, 0, Direction::kRight}}));
  EXPECT_EQ(solution[1].places, (std::vector<Place>{{0, 0, Direction::kDownRight}}));
  EXPECT_TRUE(solution[2].places.empty());
  EXPECT_EQ(renderAnswers(*puzzle, solution, Format::kText).value(),
            "cat: row 1, column 1, right\ncog: row 1, column 1, down-right\ndog: not found\n\n"
            "CAT\n.O.\n..G\n");
}

// A place's code sorts as the place reads, and comes back as the place, at the grid's corners and
// in several directions; the words listed twice hold one list of places.
TEST(Library, PlacesAreCodedInReadingOrderAndShared) {
  const int last = kMaxSide - 1;
  const std::vector<Place> inReadingOrder{
      {0, 0, Direction::kRight},         {0, 0, Direction::kDownLeft},
      {0, 1, Direction::kRight},         {0, last, Direction::kUp},
      {1, 0, Direction::kLeft},          {1, 0, Direction::kDownRight},
      {last, 0, Direction::kUpRight},    {last, last, Direction::kRight},
      {last, last, Direction::kDownLeft}};
  const Places places(inReadingOrder);
  EXPECT_EQ(places, inReadingOrder);
  for (size_t k = 0; k < inReadingOrder.size(); ++k) {
    EXPECT_EQ(PlaceCodes::place(PlaceCodes::of(inReadingOrder[k])), inReadingOrder[k]) << k;
    if (k > 0) {
      EXPECT_EQ(PlaceCodes::of(inReadingOrder[k - 1]) < PlaceCodes::of(inReadingOrder[k]),
                readsBefore(inReadingOrder[k - 1], inReadingOrder[k]))
          << k;
    }
  }
  EXPECT_EQ(places.front(), inReadingOrder.front());
  EXPECT_EQ(places.back(), inReadingOrder.back());

  const Solution solution = solve(*parsePuzzle("CAT\nXOX\nXXG\n\ncat\ncog\nCAT\n"));
  EXPECT_EQ(solution[0].places, solution[2].places);
  // The same list, not an equal copy: both walks start at the same code.
  const Places::Iterator first = solution[0].places.begin(), again = solution[2].places.begin();
  EXPECT_TRUE(first == again);
  EXPECT_FALSE(solution[0].places == solution[1].places);
}

// The answers of a large puzzle arrive in pieces of bounded size, which join into what
// renderAnswers writes, in every text format; a sink that refuses a piece is handed no more.
TEST(Library, StreamsAnswersInPieces) {
  std::string text(40, 'a');
  text += "\n";
  std::string grid;
  for (int r = 0; r < 40; ++r) {
    grid += text;
  }
  const Result<Puzzle> puzzle = parsePuzzle(grid + "\naa\naaa\n");
  ASSERT_TRUE(puzzle);
  const Solution solution = solve(*puzzle);
  for (const FormatInfo &row : formats()) {
    if (row.binary) {
      continue; // (a printed page is drawn whole, then handed over)
    }
    std::vector<std::string> pieces;
    const bool taken = *streamAnswers(*puzzle, solution, row.format, [&](std::string_view piece) {
      pieces.emplace_back(piece);
      return true;
    });
    EXPECT_TRUE(taken) << row.name;
    std::string joined;
    for (const std::string &piece : pieces) {
      joined += piece;
    }
    EXPECT_EQ(joined, renderAnswers(*puzzle, solution, row.format).value()) << row.name;
    if (row.format == Format::kText || row.format == Format::kJson || row.format == Format::kSvg) {
      EXPECT_GT(pieces.size(), 2u) << row.name;
      for (const std::string &piece : pieces) {
        EXPECT_LT(piece.size(), 70'000u) << row.name;
      }
    }
  }
  size_t offered = 0;
  const bool taken = *streamAnswers(*puzzle, solution, Format::kText, [&](std::string_view) {
    ++offered;
    return false;
  });
  EXPECT_FALSE(taken);
  EXPECT_EQ(offered, 1u);
}

// A list whose first lines are as many words of as many letters, then an empty line, is a
// puzzle only when the words after it read in those lines.
TEST(Library, AWordListWithAnEmptyLineIsNotTakenForAPuzzle) {
  struct Case {
    std::string text;
    bool puzzle;
  };
  const Case cases[] = {
      {"cat\ndog\nemu\n\nowl\n", false},     {"cat\ndog\nemu\n\nowl\nant\n", false},
      {"cat\ndog\nemu\n\nowl\ngod\n", true}, // god reads left in the second row
      {"cat\ndog\nemu\n\nowl\ncde\n", true}, // c, d, e read down the first column
      {"CAT\nDOG\nEMU\n\nowl\nume\n", true}, // in any case, any direction
      {"c-t\ndog\nemu\n\nowl\nct\n", false}, // a line with a hyphen is no row of a grid
  };
  for (const Case &c : cases) {
    const Result<WordList> list = parseWordList(c.text);
    EXPECT_EQ(!list && list.error().mixup == Mixup::kPuzzleForWordList, c.puzzle) << c.text;
  }
}

// Editors on some systems save text with a byte order mark: it is no part of the first line.
TEST(Library, AByteOrderMarkIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  const Result<WordList> list = parseWordList(bom + "cat\ndog\n");
  ASSERT_TRUE(list) << list.error().message;
  EXPECT_EQ(list->front().text, "cat");
  const Result<Puzzle> puzzle = parsePuzzle(bom + "ab\ncd\n\nab\n");
  ASSERT_TRUE(puzzle) << puzzle.error().message;
  EXPECT_EQ(puzzle->grid.columns(), 2);
  EXPECT_EQ(parseWordList("cat\n" + bom + "dog\n").error().message,
            "words:2: U+FEFF in a word is not a letter")
      << "only at the start of the input";
}

TEST(Library, ErrorsAreValues) {
  const Result<Puzzle> bad = parsePuzzle("ab\nabc\n\nx\n", "mine.txt");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "mine.txt:2: row has 3 letters, expected 2");
  EXPECT_THROW(static_cast<void>(bad.value()), BadResult);

  const Result<WordList> list = parseWordList("cat\nr2d2\n");
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error().message, "words:2: '2' in a word is not a letter");
  EXPECT_EQ(parsePuzzle("").error().message, "puzzle: empty grid");
  EXPECT_EQ(parsePuzzle("apple\nbanana\n").error().mixup, Mixup::kWordListForPuzzle);
  EXPECT_EQ(parseWordList(kSmall).error().mixup, Mixup::kPuzzleForWordList);
  EXPECT_TRUE(parseWordList("\nab\ncd\n\nef\n")) << "a list, whose words begin on line 2";

  MakeOptions options;
  options.side = 3;
  const Result<Puzzle> unmade = puzzleMade({Word{"horse", 1}}, options, "list");
  ASSERT_FALSE(unmade);
  EXPECT_EQ(unmade.error().message, "list:1: 'horse' has 5 letters, more than the side of 3");
  EXPECT_FALSE(puzzleMade({}, MakeOptions{}));
  options.side = kMaxSide + 1;
  EXPECT_FALSE(puzzleMade({Word{"ox", 1}}, options));
  options.side = 0;
  options.directions = {"none", {}};
  EXPECT_FALSE(puzzleMade({Word{"ox", 1}}, options));
  EXPECT_FALSE(sheetOf(*parsePuzzle(kSmall), Format::kJson));
  EXPECT_THROW(Grid::ofRows({"abc", "ab"}), std::invalid_argument);
  EXPECT_THROW(Grid(kMaxSide + 1, 1), std::length_error);
  EXPECT_THROW(Grid::ofRows({std::string(kMaxSide + 1, 'a')}), std::length_error);
  EXPECT_THROW(Places({{0, kMaxSide, Direction::kRight}}), std::out_of_range);
  EXPECT_THROW(Places({{-1, 0, Direction::kRight}}), std::out_of_range);
}

// A printed page that cannot be drawn (here a list of 4000 words in large print: more pages
// than a PNG holds) is an Error from the sheet and the streamed key, which hands its sink
// nothing.
TEST(Library, PageThatCannotBeDrawnIsAnError) {
  std::string text = "abcde\nbcdea\ncdeab\ndeabc\neabcd\n\n";
  for (int k = 0; k < 4000; ++k) {
    for (int n = k, letter = 0; letter < 4; ++letter, n /= 26) {
      text += static_cast<char>('a' + n % 26);
    }
    text += "\n";
  }
  const Puzzle puzzle = *parsePuzzle(text);
  const auto tooTall = [](int pages) {
    return "the picture would be " + std::to_string(pages) +
           " pages of a4, taller than a PNG can be (18 pages at most)";
  };
  RenderOptions options;
  options.largePrint = true;
  const Result<std::string> sheet = sheetOf(puzzle, Format::kPng, options);
  ASSERT_FALSE(sheet);
  EXPECT_EQ(sheet.error().message, tooTall(21));
  size_t offered = 0;
  const Result<bool> key = streamAnswers(
      puzzle, solve(puzzle), Format::kPng,
      [&](std::string_view) {
        ++offered;
        return true;
      },
      options);
  ASSERT_FALSE(key);
  EXPECT_EQ(key.error().message, tooTall(70)); // (the key's list says which words are missing)
  EXPECT_EQ(offered, 0u);
  const Result<std::string> whole = renderAnswers(puzzle, solve(puzzle), Format::kPng, options);
  ASSERT_FALSE(whole);
  EXPECT_EQ(whole.error().message, tooTall(70));
  EXPECT_TRUE(sheetOf(puzzle, Format::kPdf, options)) << "a PDF holds any number of pages";
}

// A grid too large to read on the paper is refused by every printed page, the book's too,
// before anything is drawn.
TEST(Library, GridTooLargeToReadIsAnError) {
  std::string text;
  for (int row = 0; row < 120; ++row) {
    text += std::string(120, row % 2 == 0 ? 'a' : 'b') + "\n";
  }
  const Puzzle puzzle = *parsePuzzle(text + "\nzz\n");
  const std::string tooLarge = "the grid of 120 x 120 cells is too large to print on a4 (its "
                               "letters would be smaller than 3 points; a4 shows at most 104 x "
                               "142 cells)";
  EXPECT_EQ(printProblem(puzzle, {}), tooLarge);
  for (const Format format : {Format::kPdf, Format::kPng}) {
    const Result<std::string> sheet = sheetOf(puzzle, format);
    ASSERT_FALSE(sheet);
    EXPECT_EQ(sheet.error().message, tooLarge);
    const Result<bool> key =
        streamAnswers(puzzle, solve(puzzle), format, [](std::string_view) { return true; });
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().message, tooLarge);
  }
  const Result<std::string> book = printedBook("Big", {{"Stripes", puzzle, solve(puzzle)}}, {});
  ASSERT_FALSE(book);
  EXPECT_EQ(book.error().message, "Stripes: " + tooLarge);
}

// Text of a grid: `rows` lines of `columns` letters, each cell letterAt(row, column), then an
// empty line and the words.
template <typename LetterAt>
std::string gridText(int rows, int columns, LetterAt letterAt, const std::string &words) {
  std::string text;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      text += letterAt(row, column);
    }
    text += "\n";
  }
  return text + "\n" + words;
}

// `count` distinct letters of the Han script, each one cell.
std::vector<std::string> hanLetters(size_t count) {
  std::vector<std::string> letters;
  for (const auto &[first, last] :
       {std::pair{0x4E00, 0x9FFF}, std::pair{0x3400, 0x4DBF}, std::pair{0x20000, 0x2A6DF}}) {
    for (int code = first; code <= last && letters.size() < count; ++code) {
      std::string letter;
      if (code < 0x10000) {
        letter = {static_cast<char>(0xE0 | (code >> 12)),
                  static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (code & 0x3F))};
      } else {
        letter = {static_cast<char>(0xF0 | (code >> 18)),
                  static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                  static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (code & 0x3F))};
      }
      if (isLetter(letter)) {
        letters.push_back(std::move(letter));
      }
    }
  }
  return letters;
}

// What a call returned: its Error's message, or "(no error)".
template <typename T> std::string messageOf(const Result<T> &result) {
  return result ? "(no error)" : result.error().message;
}

// Options (MakeOptions, RenderOptions) as `change` leaves the defaults.
template <typename Options, typename Change> Options changed(Change change) {
  Options options;
  change(options);
  return options;
}

// Calls through the public interface with input that no puzzle can have: each returns its
// Error, never throws (except for memory) or hands back a page that should not exist.
TEST(Library, HostileCallsAreErrors) {
  const Puzzle small = *parsePuzzle(kSmall);
  const Solution solved = solve(small);
  const Puzzle large = *parsePuzzle(gridText(
      200, 200,
      [](int r, int c) { return std::string(1, static_cast<char>('a' + (r * 7 + c) % 26)); },
      "cat\n"));
  // Grids that fit in large print under the shortest header, but whose words read every way,
  // which the header then says in more lines (and the key's title takes more too).
  const auto tight = [](int rows, int columns) {
    return *parsePuzzle(gridText(
        rows, columns,
        [](int r, int c) { return std::string(1, static_cast<char>('a' + (r * 5 + c * 3) % 26)); },
        "adgj\nolif\nafkp\naiqy\nprtv\n"));
  };
  const Puzzle tightOnA5 = tight(14, 11), tightOnLetter = tight(21, 18);
  const std::vector<std::string> han = hanLetters(size_t{257} * 257);
  const std::string tooManyLetters = gridText(
      257, 257,
      [&](int r, int c) { return han[static_cast<size_t>(r) * 257 + static_cast<size_t>(c)]; },
      "\u4e00\n");
  const RenderOptions noSuchPaper =
      changed<RenderOptions>([](RenderOptions &o) { o.paper = "b5"; });
  const RenderOptions noSuchFont =
      changed<RenderOptions>([](RenderOptions &o) { o.font = "No Such Font Family"; });
  const RenderOptions largeOnA5 = changed<RenderOptions>([](RenderOptions &o) {
    o.paper = "a5";
    o.largePrint = true;
  });
  const RenderOptions largeOnLetter = changed<RenderOptions>([](RenderOptions &o) {
    o.paper = "letter";
    o.largePrint = true;
  });
  const auto sinkAll = [](std::string_view) { return true; };
  const WordList words{Word{"cat", 1}, Word{"dog", 2}};
  const auto make = [&](const MakeOptions &options) {
    return messageOf(puzzleMade(words, options, "list"));
  };
  const std::string badSide =
      "the side must be from 1 to 5000 (or 0 for the maker's choice), with at least one direction";
  const std::string unknownPaper =
      "unknown paper 'b5' (expected a4, letter, a5, 6x9in or 8.5x11in)";
  const std::string unknownFont = "unknown font 'No Such Font Family'";
  const Direction strayDirection[] = {static_cast<Direction>(9)};
  const ScratchDir folder;
  folder.write("list.txt", "cat\ndog\n");
  const auto book = [&folder](const std::string &manifest) {
    return messageOf(readBook(folder.write("book.json", manifest), {}));
  };

  struct HostileCall {
    std::string name;
    std::function<std::string()> call;
    std::string error;
  };
  const HostileCall calls[] = {
      {"GridOfTooManyLetters", [&] { return messageOf(parsePuzzle(tooManyLetters, "han")); },
       "han:256: more than 65535 distinct letters in the grid"},
      {"GridRowTooLong",
       [&] { return messageOf(parsePuzzle(std::string(kMaxSide + 1, 'a') + "\n\na\n")); },
       "puzzle:1: grid rows of more than 5000 letters are not supported"},
      {"SheetOnUnknownPaperPdf",
       [&] { return messageOf(sheetOf(small, Format::kPdf, noSuchPaper)); }, unknownPaper},
      {"SheetOnUnknownPaperPng",
       [&] { return messageOf(sheetOf(small, Format::kPng, noSuchPaper)); }, unknownPaper},
      {"KeyOnUnknownPaperPdf",
       [&] { return messageOf(renderAnswers(small, solved, Format::kPdf, noSuchPaper)); },
       unknownPaper},
      {"KeyOnUnknownPaperPng",
       [&] { return messageOf(streamAnswers(small, solved, Format::kPng, sinkAll, noSuchPaper)); },
       unknownPaper},
      {"LargePrintThatCannotFit",
       [&] { return messageOf(sheetOf(large, Format::kPdf, largeOnA5)); },
       "the grid of 200 x 200 cells is too large for large print on a5 (its letters would be "
       "smaller than 18 points; a5 shows at most 11 x 14 cells in large print)"},
      {"LargePrintSheetUnder18Points",
       [&] { return messageOf(sheetOf(tightOnLetter, Format::kPdf, largeOnLetter)); },
       "the grid of 18 x 21 cells is too large for large print on letter (its letters would be "
       "smaller than 18 points; letter shows at most 18 x 20 cells in large print)"},
      {"LargePrintKeyUnder18Points",
       [&] {
         return messageOf(
             streamAnswers(tightOnA5, solve(tightOnA5), Format::kPdf, sinkAll, largeOnA5));
       },
       "the grid of 11 x 14 cells is too large for large print on a5 (its letters would be "
       "smaller than 18 points; a5 shows at most 11 x 13 cells in large print)"},
      {"SheetInUnknownFont", [&] { return messageOf(sheetOf(small, Format::kPdf, noSuchFont)); },
       unknownFont},
      {"KeyInUnknownFont",
       [&] { return messageOf(streamAnswers(small, solved, Format::kPng, sinkAll, noSuchFont)); },
       unknownFont},
      {"SheetOfUnknownFormat", [&] { return messageOf(sheetOf(small, static_cast<Format>(99))); },
       "no such output format"},
      {"KeyOfUnknownFormat",
       [&] { return messageOf(streamAnswers(small, solved, static_cast<Format>(99), sinkAll)); },
       "no such output format"},
      {"AnswersOfUnknownFormat",
       [&] { return messageOf(renderAnswers(small, solved, static_cast<Format>(99))); },
       "no such output format"},
      {"KeyOfAnotherPuzzle",
       [&] {
         const Solution another{{Word{"cat", 1}, Places{{2, 2, Direction::kRight}}}};
         return messageOf(streamAnswers(small, another, Format::kSvg, sinkAll));
       },
       "the answers are not of this puzzle: 'cat' at row 3, column 3, right does not read in its "
       "grid"},
      {"KeyOfAWordOfNoLetters",
       [&] {
         const Solution noLetters{{Word{"-", 1}, Places{{0, 0, Direction::kDown}}}};
         return messageOf(renderAnswers(small, noLetters, Format::kPdf));
       },
       "the answers are not of this puzzle: '-' at row 1, column 1, down does not read in its "
       "grid"},
      {"SheetWithAnotherPuzzlesAnswers",
       [&] { return messageOf(renderSheet(small, {}, Format::kPlay)); },
       "the answers are not of this puzzle: 0 answers for 3 words"},
      {"SheetWithAnswersOfOtherWords",
       [&] {
         Solution others = solved;
         others[1].word.text = "cot";
         return messageOf(renderSheet(small, others, Format::kPdf));
       },
       "the answers are not of this puzzle: answer 2 is 'cot', the word 'cog'"},
      {"ManifestOfTheWrongShape", [&] { return book("[1, 2]"); },
       folder.file("book.json") + ": a manifest is an object with a list of \"puzzles\""},
      {"ManifestTitleNotAString",
       [&] { return book(R"({"title": 5, "puzzles": [{"words": "list.txt"}]})"); },
       folder.file("book.json") + ": \"title\" is not a string"},
      {"ManifestWordsNotAString", [&] { return book(R"({"puzzles": [{"words": ["list.txt"]}]})"); },
       folder.file("book.json") + ": puzzle 1: \"words\" is not a string"},
      {"ManifestSeedNotANumber",
       [&] { return book(R"({"puzzles": [{"words": "list.txt", "seed": -1}]})"); },
       folder.file("book.json") + ": puzzle 1: \"seed\" is not a whole number"},
      {"ManifestPuzzleNotAnObject", [&] { return book(R"({"puzzles": ["list.txt"]})"); },
       folder.file("book.json") + ": puzzle 1: not an object"},
      {"ManifestLanguageNotACode",
       [&] { return book(R"({"lang": "!!", "puzzles": [{"words": "list.txt"}]})"); },
       folder.file("book.json") + ": invalid language '!!'"},
      {"ManifestPuzzleLanguageNotAString",
       [&] { return book(R"({"puzzles": [{"words": "list.txt", "lang": 7}]})"); },
       folder.file("book.json") + ": puzzle 1: \"lang\" is not a string"},
      {"ManifestNotJson", [&] { return book("{\"puzzles\": [}"); },
       folder.file("book.json") + ":1: syntax error while parsing value - unexpected '}'; "
                                  "expected '[', '{', or a literal"},
      {"AuditOfUnknownFormat",
       [&] { return messageOf(renderAudit(auditPuzzle(small, {}), static_cast<Format>(99))); },
       "no such output format"},
      {"SidePastTheLimit",
       [&] { return make(changed<MakeOptions>([](MakeOptions &o) { o.side = kMaxSide + 1; })); },
       badSide},
      {"NegativeSide",
       [&] { return make(changed<MakeOptions>([](MakeOptions &o) { o.side = -3; })); }, badSide},
      {"ColumnsPastTheLimit",
       [&] {
         return make(changed<MakeOptions>([](MakeOptions &o) {
           o.side = 10;
           o.columns = kMaxSide + 1;
         }));
       },
       badSide},
      {"NegativeColumns",
       [&] { return make(changed<MakeOptions>([](MakeOptions &o) { o.columns = -1; })); }, badSide},
      {"MaskPastTheLimit",
       [&] {
         return make(changed<MakeOptions>(
             [](MakeOptions &o) { o.mask = Mask(kMaxSide + 1, std::vector<bool>(3, true)); }));
       },
       "masks of more than 5000 rows or columns are not supported"},
      {"MaskOfUnevenRows",
       [&] {
         return make(changed<MakeOptions>([](MakeOptions &o) {
           o.mask = {std::vector<bool>(4, true), std::vector<bool>(1, true),
                     std::vector<bool>(4, true)};
         }));
       },
       "mask row 2 has 1 cell, expected 4"},
      {"StrayDirection",
       [&] {
         return make(changed<MakeOptions>([&](MakeOptions &o) {
           o.directions = {"odd", strayDirection};
         }));
       },
       "the direction set 'odd' holds a direction that is none of the eight"},
      {"FillOfNonLetters",
       [&] { return make(changed<MakeOptions>([](MakeOptions &o) { o.fill = "ab1"; })); },
       "the fill letters: '1' is not a letter"},
      {"FillOfMalformedUtf8",
       [&] { return make(changed<MakeOptions>([](MakeOptions &o) { o.fill = "ab\xff"; })); },
       "the fill letters: invalid UTF-8 at byte 3"},
      {"MessageOfNonLetters",
       [&] { return make(changed<MakeOptions>([](MakeOptions &o) { o.message = "hi 2 you"; })); },
       "the message: '2' is not a letter"},
      {"MessageOfMalformedUtf8",
       [&] { return make(changed<MakeOptions>([](MakeOptions &o) { o.message = "hi\xc3"; })); },
       "the message: invalid UTF-8 at byte 3"},
      {"WordOfMalformedUtf8",
       [&] {
         return messageOf(puzzleMade({Word{"c\xfft", 4}}, {}, "list"));
       },
       "list:4: invalid UTF-8 at byte 2"},
      {"WordLongerThanTheLargestGrid",
       [&] {
         return messageOf(puzzleMade({Word{std::string(kMaxSide + 1, 'a'), 1}}, {}, "list"));
       },
       "list:1: '" + std::string(kMaxSide + 1, 'a') +
           "' has 5001 letters, more than the side of 5000"},
  };
  for (const HostileCall &c : calls) {
    std::string outcome;
    try {
      outcome = c.call();
    } catch (const std::exception &error) {
      outcome = std::string("threw ") + typeid(error).name() + ": " + error.what();
    }
    EXPECT_EQ(outcome, c.error) << c.name;
    EXPECT_EQ(outcome.find("--"), std::string::npos) << c.name << ": a library names no flag";
  }
}

// The maker's errors name no command-line flag: what would make the puzzle comes as values,
// for each front end to suggest in its own words.
TEST(Library, MakerSuggestsAsValuesNotFlags) {
  const Result<WordList> crowded = parseWordList("pgbif\ngjeep\ndjodf\nobgne\nfllnc\njalpg\n"
                                                 "eomgd\nhkdnf\nbbijg\nfhihb\neljee\nphhao\n");
  MakeOptions options;
  options.seed = 1;
  options.side = 8;
  const Result<Puzzle> tooSmall = puzzleMade(*crowded, options);
  ASSERT_FALSE(tooSmall);
  EXPECT_EQ(tooSmall.error().message, "no placement found that shows every word exactly once, "
                                      "after 100 tries on a side of 8; with this seed, a side "
                                      "of 10 works");
  EXPECT_EQ(tooSmall.error().sizeThatWorks, (Size{10, 10}));
  EXPECT_FALSE(tooSmall.error().otherFillMightWork);

  WordList everyLetter;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    everyLetter.emplace_back(std::string(1, letter), letter - 'a' + 1);
  }
  const Result<Puzzle> noFill = puzzleMade(everyLetter, {}, "abc");
  ASSERT_FALSE(noFill);
  EXPECT_EQ(noFill.error().message, "abc: every letter that could fill a cell completes one of "
                                    "the words: no side can hold them exactly once");
  EXPECT_TRUE(noFill.error().otherFillMightWork);
  EXPECT_EQ(noFill.error().sizeThatWorks, std::nullopt);
  options = {};
  options.fill = "abc";
  EXPECT_FALSE(puzzleMade(everyLetter, options, "abc").error().otherFillMightWork)
      << "the fill letters were the caller's choice";
}

TEST(Library, MakesAPuzzleThatItSolves) {
  const Result<WordList> words = parseWordList("lion\n  tiger\n\nbear\n");
  ASSERT_TRUE(words) << words.error().message;
  EXPECT_EQ(words->at(1), (Word{"tiger", 2}));
  MakeOptions options;
  options.seed = 9;
  options.directions = *directionSetNamed("straight");
  const Result<MadePuzzle> made = makePuzzle(*words, options);
  ASSERT_TRUE(made) << made.error().message;
  const Puzzle &puzzle = made->puzzle;
  const Solution solution = solve(puzzle);
  for (const Answer &answer : solution) {
    ASSERT_EQ(answer.places.size(), 1u) << answer.word.text;
    EXPECT_TRUE(answer.places[0].direction == Direction::kRight ||
                answer.places[0].direction == Direction::kDown);
  }
  // (The maker hands over the solution it proved the puzzle with: no second solve needed.)
  ASSERT_EQ(made->solution.size(), solution.size());
  for (size_t k = 0; k < solution.size(); ++k) {
    EXPECT_EQ(made->solution[k].word, solution[k].word);
    EXPECT_EQ(made->solution[k].places, solution[k].places) << solution[k].word.text;
  }
  const Result<Puzzle> again =
      parsePuzzle(renderSheet(puzzle, made->solution, Format::kText).value());
  ASSERT_TRUE(again) << again.error().message;
  EXPECT_EQ(rowsOf(again->grid), rowsOf(puzzle.grid));
}

// Every occurrence of every word, in order, and control characters escaped.
TEST(Library, JsonListsEveryOccurrence) {
  const Result<Puzzle> puzzle = parsePuzzle("AB\nBA\n\nab\ntab\x01"
                                            "bed\n");
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(renderAnswers(*puzzle, solve(*puzzle), Format::kJson).value(),
            "{\"side\": 2, \"rows\": 2, \"columns\": 2, \"grid\": [\n  [\"A\", \"B\"],\n  [\"B\", "
            "\"A\"]\n], \"words\": [\n"
            "  {\"word\": \"ab\", \"letters\": 2, \"occurrences\": [{\"row\": 1, \"column\": 1, "
            "\"direction\": "
            "\"right\"}, {\"row\": 1, \"column\": 1, \"direction\": \"down\"}, {\"row\": 2, "
            "\"column\": 2, \"direction\": \"left\"}, {\"row\": 2, \"column\": 2, \"direction\": "
            "\"up\"}]},\n"
            "  {\"word\": \"tab\\u0001bed\", \"letters\": 7, \"occurrences\": []}\n]}\n");
}

// A shaped, rectangular grid of wide letters: each cell's letter, null for a hole.
TEST(Library, JsonHoldsEachCellOfAShapedGrid) {
  const Result<Puzzle> puzzle = parsePuzzle("\u4e2d.\u6587\n\n\u4e2d\n");
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(renderAnswers(*puzzle, solve(*puzzle), Format::kJson).value(),
            "{\"rows\": 1, \"columns\": 3, \"grid\": [\n  [\"\u4e2d\", null, \"\u6587\"]\n], "
            "\"words\": [\n  {\"word\": \"\u4e2d\", \"letters\": 1, \"occurrences\": [{\"row\": 1, "
            "\"column\": 1, "
            "\"direction\": \"right\"}]}\n]}\n");
}

// Every row of the format table: named as it says, its flag is in word_puzzle's help, and
// word_puzzle with that flag writes what the row's writer writes.
TEST(FormatTable, EachRowIsWhatWordPuzzleWrites) {
  const std::string puzzleFile = kExamples + "/animals.txt";
  const std::string help = runProcess(WORD_PUZZLE, {"--help"}).out;
  const Result<Puzzle> puzzle = parsePuzzle(runProcess("/bin/cat", {puzzleFile}).out);
  ASSERT_TRUE(puzzle);
  const Solution solution = solve(*puzzle);
  for (const FormatInfo &row : formats()) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(formatNamed(row.name), row.format);
    EXPECT_EQ(formatInfo(row.format), &row);
    std::vector<std::string> args = {puzzleFile};
    if (row.format != Format::kText) {
      const std::string flag = "--" + std::string(row.name);
      EXPECT_NE(help.find("\n  " + flag + " "), std::string::npos) << "a line of its own";
      EXPECT_NE(help.find(row.what), std::string::npos);
      args.insert(args.begin(), flag);
    }
    EXPECT_EQ(runProcess(WORD_PUZZLE, args).out,
              renderAnswers(*puzzle, solution, row.format).value());
  }
  EXPECT_EQ(formatNamed("csv"), std::nullopt);
  EXPECT_EQ(formatInfo(static_cast<Format>(99)), nullptr);
}

// What each format's writer begins with, so that a row with another format's writer fails.
TEST(FormatTable, WritersMatchTheirNames) {
  const Result<Puzzle> puzzle = parsePuzzle(kSmall);
  const Solution solution = solve(*puzzle);
  const std::pair<Format, std::string> openings[] = {
      {Format::kText, "cat: row 1"},      {Format::kSvg, "<svg "},
      {Format::kHtml, "<!DOCTYPE html>"}, {Format::kJson, "{\"side\": 3"},
      {Format::kPlay, "<!doctype html>"}, {Format::kPdf, "%PDF-"},
      {Format::kPng, "\x89PNG"}};
  for (const auto &[format, opening] : openings) {
    EXPECT_EQ(renderAnswers(*puzzle, solution, format).value().rfind(opening, 0), 0u) << opening;
    const Result<std::string> sheet = sheetOf(*puzzle, format);
    if (format != Format::kJson) {
      ASSERT_TRUE(sheet);
      EXPECT_EQ(sheet->rfind(format == Format::kText ? "CAT\n" : opening, 0), 0u) << opening;
    }
  }
}

// A palindrome reads twice over the same cells, and the answer key draws it once.
TEST(Library, AnswerKeyDrawsAPalindromeOnce) {
  const Result<Puzzle> puzzle = parsePuzzle("ABA\nXYZ\nXYZ\n\naba\nxy\n");
  ASSERT_TRUE(puzzle);
  const Solution solution = solve(*puzzle);
  ASSERT_EQ(solution[0].places.size(), 2u);
  ASSERT_GT(solution[1].places.size(), 1u);
  const std::string svg = renderAnswers(*puzzle, solution, Format::kSvg).value();
  const std::string capsules = svg.substr(svg.find("<g class=\"capsules\">"));
  const auto shapes = [&capsules] {
    size_t count = 0;
    for (size_t at = capsules.find("<rect"); at < capsules.find("</g>");
         at = capsules.find("<rect", at + 1)) {
      ++count;
    }
    return count;
  };
  EXPECT_EQ(shapes(), 1 + solution[1].places.size()) << "one for aba, one for each place of xy";
}

// The SVG key draws the capsules the printed key draws, in the same colours; the SVG sheet
// lists what the printed one lists (clues, alphabetically), or nothing with hideList.
TEST(Library, SvgPicturesAgreeWithPrint) {
  const Result<Puzzle> puzzle = parsePuzzle("CATS\nOWLX\nBEEZ\n\nowl\ncat\tpurrs\ncow\nbee\nat\n");
  ASSERT_TRUE(puzzle);
  const Solution solution = solve(*puzzle);
  const std::string svg = renderAnswers(*puzzle, solution, Format::kSvg).value();
  std::string drawn, expected;
  for (size_t at = svg.find("fill=\"#", svg.find("<g class=\"capsules\">"));
       at < svg.find("<g class=\"grid\""); at = svg.find("fill=\"#", at + 1)) {
    drawn += svg.substr(at + 6, 7) + " ";
  }
  for (const Capsule &capsule : keyCapsules(puzzle->grid, solution)) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", kKeyPalette[capsule.colour]);
    expected += std::string(colour) + " ";
  }
  EXPECT_EQ(drawn, expected);

  const auto listed = [&](const RenderOptions &options) {
    const std::string sheet = sheetOf(*puzzle, Format::kSvg, options).value();
    std::string words;
    for (size_t at = sheet.find("class=\"word\""); at != std::string::npos;
         at = sheet.find("class=\"word\"", at + 1)) {
      const size_t start = sheet.find('>', at) + 1;
      words += sheet.substr(start, sheet.find('<', start) - start) + " ";
    }
    return words;
  };
  EXPECT_EQ(listed({}), "at bee cow owl purrs ");
  RenderOptions given;
  given.listInGivenOrder = true;
  EXPECT_EQ(listed(given), "owl purrs cow bee at ");
  RenderOptions hidden;
  hidden.hideList = true;
  EXPECT_EQ(listed(hidden), "");
}

// The word list in the alphabetical order of the page's language, or of any language ICU
// collates (Swedish has no page texts): Spanish ñ after n, Swedish å, ä and ö after z, German ä
// with a; the root order of Unicode without a language. A key marks, in the page's language, the
// words it does not hold.
TEST(Library, WordListInTheLanguagesOrder) {
  struct Case {
    std::string language;
    std::vector<std::string> words;
    bool givenOrder;
    std::string listed;
  };
  const std::vector<std::string> spanish = {"oso", "ñu", "nube"};
  const std::vector<std::string> german = {"Zebra", "Äpfel", "Birne", "Apfel", "öl"};
  const Case cases[] = {
      {"", spanish, false, "ñu nube oso "},
      {"es", spanish, false, "nube ñu oso "},
      {"es-MX", spanish, false, "nube ñu oso "},
      {"es", spanish, true, "oso ñu nube "},
      {"de", german, false, "Apfel Äpfel Birne öl Zebra "},
      {"sv", german, false, "Apfel Birne Zebra Äpfel öl "},
      {"sv", {"år", "zebra", "ägg", "öl", "apa"}, false, "apa zebra år ägg öl "},
      {"", {"år", "zebra", "ägg", "öl", "apa"}, false, "ägg apa år öl zebra "},
      {"not a tag", spanish, false, "ñu nube oso "},
  };
  for (const Case &c : cases) {
    Solution solution;
    for (const std::string &word : c.words) {
      solution.push_back({Word(word, static_cast<long>(solution.size()) + 1), {}});
    }
    RenderOptions options;
    options.language = c.language;
    options.listInGivenOrder = c.givenOrder;
    std::string listed;
    for (const ListEntry &entry : listEntries(solution, false, options)) {
      listed += entry.text + " ";
    }
    EXPECT_EQ(listed, c.listed) << c.language;
  }
  RenderOptions french;
  french.language = "fr";
  EXPECT_EQ(listEntries({{Word("chat", 1), {}}}, true, french).at(0).text,
            "chat (absent de la grille)");
  EXPECT_EQ(listEntries({{Word("cat", 1), {}}}, true, {}).at(0).text, "cat (not in the grid)");
}

// The SVG and HTML pictures in the page's language: their titles, the HTML page's lang and dir
// (English, as ever, for a language pages are not written in); a title given stays as given.
// (French puts a no-break space before a colon.)
TEST(Library, PicturesInTheLanguage) {
  struct Case {
    std::string language, title;
    std::string htmlTag, sheetTitle, keyTitle;
  };
  const Case cases[] = {
      {"", "", "<html lang=\"en\">", "Word search", "Word search: answer key"},
      {"sv", "", "<html lang=\"en\">", "Word search", "Word search: answer key"},
      {"fr-CA", "", "<html lang=\"fr\">", "Mots mêlés", "Mots mêlés\u00A0: solutions"},
      {"ar", "", "<html lang=\"ar\" dir=\"rtl\">", "البحث عن الكلمات", "البحث عن الكلمات: الحلول"},
      {"ar", "Fruit", "<html lang=\"ar\" dir=\"rtl\">", "Fruit", "Fruit"},
  };
  const Puzzle puzzle = parsePuzzle(kSmall).value();
  const Solution solution = solve(puzzle);
  for (const Case &c : cases) {
    RenderOptions options;
    options.language = c.language;
    options.title = c.title;
    const std::string html = renderSheet(puzzle, solution, Format::kHtml, options).value();
    EXPECT_NE(html.find(c.htmlTag), std::string::npos) << c.language << html;
    EXPECT_NE(html.find("<title>" + c.sheetTitle + "</title>"), std::string::npos) << c.language;
    const std::string svg = renderSheet(puzzle, solution, Format::kSvg, options).value();
    EXPECT_NE(svg.find("<title>" + c.sheetTitle + "</title>"), std::string::npos) << c.language;
    const std::string key = renderAnswers(puzzle, solution, Format::kHtml, options).value();
    EXPECT_NE(key.find("<title>" + c.keyTitle + "</title>"), std::string::npos) << c.language;
  }
}

// A word list's line may give a clue after a tab: the word is read without it, the puzzle's
// text keeps it, and the solver's answers leave it out.
TEST(Library, CluesFollowATab) {
  const Result<WordList> words = parseWordList("cat\t a small pet \n\tdog\t\nemu\n");
  ASSERT_TRUE(words);
  EXPECT_EQ(words->at(0), Word("cat", 1, "a small pet"));
  EXPECT_EQ(words->at(1), Word("dog", 2));
  const Result<Puzzle> puzzle = parsePuzzle("CAT\nXOX\nXXG\n\ncat\ta small pet\ncog\n");
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(sheetOf(*puzzle, Format::kText).value(), "CAT\nXOX\nXXG\n\ncat\ta small pet\ncog\n");
  EXPECT_EQ(renderAnswers(*puzzle, solve(*puzzle), Format::kText)
                .value()
                .rfind("cat: row 1, column 1", 0),
            0u);
}

// The play page needs nothing from elsewhere, lists only the words that can be found, keeps
// their places only as hashes, and is the same page made from the maker's side.
TEST(PlayPage, StandsAloneAndHidesTheAnswers) {
  const Result<Puzzle> puzzle = parsePuzzle("CAT\nXOX\nXXG\n\ncat\ncog\nemu\n");
  ASSERT_TRUE(puzzle);
  const std::string page = renderAnswers(*puzzle, solve(*puzzle), Format::kPlay).value();
  for (const char *reference : {"src=", "href=", "url(", "@import", "<link"}) {
    EXPECT_EQ(page.find(reference), std::string::npos) << reference;
  }
  const std::string opening = "<script type=\"application/json\" id=\"puzzle-data\">";
  const size_t start = page.find(opening) + opening.size();
  const std::string data = page.substr(start, page.find("</script>", start) - start);
  EXPECT_NE(data.find("{\"text\": \"cat\", \"keys\": ["), std::string::npos) << data;
  EXPECT_EQ(data.find("emu"), std::string::npos) << "a word that reads nowhere is listed";
  EXPECT_EQ(sheetOf(*puzzle, Format::kPlay).value(), page);
}

// The play page in the language asked for, English for a language the library has no texts
// in, with a form of the count for each number of words found.
TEST(PlayPage, SpeaksTheLanguageAskedForOrEnglish) {
  const Result<Puzzle> puzzle = parsePuzzle("CAT\nXOX\nXXG\n\ncat\ncog\n");
  ASSERT_TRUE(puzzle);
  struct Case {
    const char *language, *opening, *title;
  };
  const Case cases[] = {
      {"", "<html lang=\"en\" dir=\"ltr\">", "\"title\": \"Word search\""},
      {"xx", "<html lang=\"en\" dir=\"ltr\">", "\"title\": \"Word search\""},
      {"zh-TW", "<html lang=\"zh-Hant\" dir=\"ltr\">", "\"title\": \"找詞遊戲\""},
      {"he", "<html lang=\"he\" dir=\"rtl\">", "\"title\": \"תפזורת\""},
      {"fr", "<html lang=\"fr\" dir=\"ltr\">",
       "\"foundCount\": {\"forms\": [\"{count} trouvé sur 2\", \"{count} trouvés sur 2\"], "
       "\"of\": [0, 0, 1]}"},
  };
  for (const Case &c : cases) {
    RenderOptions options;
    options.language = c.language;
    const std::string page = renderAnswers(*puzzle, solve(*puzzle), Format::kPlay, options).value();
    EXPECT_NE(page.find(c.opening), std::string::npos) << c.language;
    EXPECT_NE(page.find(c.title), std::string::npos) << c.language;
    EXPECT_EQ(sheetOf(*puzzle, Format::kPlay, options).value(), page) << c.language;
  }
}

// Capsules that touch never share a colour while one is free; where none is, the capsule
// takes the colour its neighbours use least, and is dashed.
TEST(PrintedKey, ColoursTouchingCapsulesApart) {
  struct Case {
    const char *name;
    std::vector<std::vector<int>> neighbours;
    int colours;
    std::vector<bool> dashed;
  };
  const Case cases[] = {
      {"alone", {{}, {}}, 2, {false, false}},
      {"a path", {{1}, {0, 2}, {1}}, 2, {false, false, false}},
      {"a triangle in three colours", {{1, 2}, {0, 2}, {0, 1}}, 3, {false, false, false}},
      {"a triangle in two colours", {{1, 2}, {0, 2}, {0, 1}}, 2, {false, false, true}},
  };
  for (const Case &c : cases) {
    std::vector<bool> dashed;
    const std::vector<int> colours = colourApart(c.neighbours, c.colours, &dashed);
    EXPECT_EQ(dashed, c.dashed) << c.name;
    for (size_t k = 0; k < colours.size(); ++k) {
      EXPECT_GE(colours[k], 0) << c.name;
      EXPECT_LT(colours[k], c.colours) << c.name;
      for (const int other : c.neighbours[k]) {
        EXPECT_TRUE(dashed[k] || dashed[other] || colours[k] != colours[other])
            << c.name << ": " << k << " and " << other;
      }
    }
  }
}

// The fill's automaton of these words (room enough for the tests' few).
std::optional<LineAutomaton> automatonOf(const std::vector<std::u16string> &words) {
  std::vector<const std::u16string *> pointers;
  pointers.reserve(words.size());
  for (const std::u16string &word : words) {
    pointers.push_back(&word);
  }
  return LineAutomaton::of(pointers, 1000);
}

// The fill's automaton says, letter by letter along a line, where a word or its reverse ends;
// a hole (a letter no word holds) starts the line again. Letters are codes: a 1, b 2, c 3,
// d 4, x 5, and a hole 0xFFFF.
TEST(LineAutomaton, SaysWhereAWordOrItsReverseEnds) {
  const struct {
    const char *name;
    std::vector<std::u16string> words;
    std::u16string line;
    const char *ends; // Y where a word ends with the letter read
  } cases[] = {
      {"a word", {u"\1\2"}, u"\5\1\2", "..Y"},
      {"its reverse", {u"\1\2"}, u"\2\1", ".Y"},
      {"a hole between", {u"\1\2"}, u"\1\xFFFF\2", "..."},
      {"a one-letter word", {u"\3"}, u"\1\3\3", ".YY"},
      {"after a false start", {u"\1\1\2"}, u"\1\1\1\2", "...Y"},
      {"inside a longer word", {u"\2\3", u"\1\2\3\4"}, u"\1\2\3\4", "..YY"},
  };
  for (const auto &c : cases) {
    const std::optional<LineAutomaton> automaton = automatonOf(c.words);
    ASSERT_TRUE(automaton) << c.name;
    std::string ends;
    LineAutomaton::State state = LineAutomaton::kStart;
    for (const char16_t letter : c.line) {
      state = automaton->next(state, letter);
      ends += automaton->completes(state) ? 'Y' : '.';
    }
    EXPECT_EQ(ends, c.ends) << c.name;
  }
  const std::u16string longWord(50, u'\1');
  EXPECT_FALSE(LineAutomaton::of({&longWord}, 100)) << "a table past the limit";
}

// The fill reads on past a cell through letters already written: the longest word ending at a
// letter says whether a word holding the cell ends there, and the depth when the cell's letter
// is forgotten. Letters as above; each digit is one letter read (a reverse holds the last
// \4 read in "only the shorter one").
TEST(LineAutomaton, SaysTheLongestWordEndingAndWhatItRemembers) {
  const struct {
    const char *name;
    std::vector<std::u16string> words;
    std::u16string line;
    const char *longest;
    const char *depth;
  } cases[] = {
      {"a word and one inside it", {u"\2\3", u"\1\2\3\4"}, u"\1\2\3\4", "0024", "1234"},
      {"only the shorter one", {u"\2\3", u"\1\2\3\4"}, u"\5\2\3\4", "0020", "0121"},
      {"its reverse", {u"\1\2\3"}, u"\3\2\1", "003", "123"},
      {"after a false start", {u"\1\1\2"}, u"\1\1\1\2", "0003", "1223"},
      {"a hole forgets", {u"\1\2"}, u"\1\xFFFF\2", "000", "101"},
  };
  for (const auto &c : cases) {
    const std::optional<LineAutomaton> automaton = automatonOf(c.words);
    ASSERT_TRUE(automaton) << c.name;
    std::string longest, depth;
    LineAutomaton::State state = LineAutomaton::kStart;
    for (const char16_t letter : c.line) {
      state = automaton->next(state, letter);
      longest += static_cast<char>('0' + automaton->longestEnding(state));
      depth += static_cast<char>('0' + automaton->depth(state));
    }
    EXPECT_EQ(longest, c.longest) << c.name;
    EXPECT_EQ(depth, c.depth) << c.name;
  }
}

// A selection's hash is the same from either end, and differs between puzzles and places.
TEST(PlayPage, SelectionKeys) {
  EXPECT_EQ(selectionKey(7, 3, 12), selectionKey(7, 12, 3));
  EXPECT_NE(selectionKey(7, 3, 12), selectionKey(8, 3, 12));
  EXPECT_NE(selectionKey(7, 3, 12), selectionKey(7, 3, 13));
  EXPECT_LT(selectionKey(UINT32_MAX, UINT32_MAX, 0), uint64_t{1} << 53) << "beyond a JS number";
}

} // namespace
