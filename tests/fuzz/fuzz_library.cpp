// Drives the library's public calls with arbitrary input: read a mask, read a puzzle, solve
// it, render it in every format, audit it, and read back the puzzle the text sheet writes. No
// call may crash, and errors are one line naming the input.
#include "fuzz_support.h"
#include "reference_solver.h"
#include "sheets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  const ws::Result<ws::WordList> list = ws::parseWordList(bytes, "list");
  if (!list) {
    FUZZ_CHECK(list.error().message.rfind("list", 0) == 0);
    FUZZ_CHECK(list.error().message.find('\n') == std::string::npos);
  }
  const ws::Result<ws::Mask> mask = ws::parseMask(bytes, "mask");
  FUZZ_CHECK(mask ? ws::cellCount(*mask) > 0 : mask.error().message.rfind("mask", 0) == 0);
  const ws::Result<ws::Puzzle> puzzle = ws::parsePuzzle(bytes, "puzzle");
  if (!puzzle) {
    FUZZ_CHECK(puzzle.error().message.rfind("puzzle", 0) == 0);
    bool threw = false;
    try {
      static_cast<void>(puzzle.value());
    } catch (const ws::BadResult &error) {
      threw = error.what() == puzzle.error().message;
    }
    FUZZ_CHECK(threw);
    return 0;
  }
  const ws::Solution solution = ws::solve(*puzzle);
  for (ws::Format format : {ws::Format::kText, ws::Format::kSvg, ws::Format::kHtml,
                            ws::Format::kJson, ws::Format::kIpuz}) {
    FUZZ_CHECK(!ws::renderAnswers(*puzzle, solution, format).value().empty());
  }
  const ws::Audit audit = ws::auditPuzzle(*puzzle, puzzle->words);
  FUZZ_CHECK(audit.words.size() == puzzle->words.size() && audit.avoided.empty());
  // The sheet reads back as the same puzzle, words trimmed as the reader trims them.
  const ws::Result<ws::Puzzle> again =
      ws::parsePuzzle(ws::sheetOf(*puzzle, ws::Format::kText).value(), "again");
  FUZZ_CHECK(again.ok());
  FUZZ_CHECK(rowsOf(again->grid) == rowsOf(puzzle->grid));
  FUZZ_CHECK(again->words.size() == puzzle->words.size());
  for (size_t k = 0; k < again->words.size(); ++k) {
    FUZZ_CHECK(again->words[k].text == puzzle->words[k].text);
  }
  return 0;
}
