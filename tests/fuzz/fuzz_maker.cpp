// Makes puzzles of arbitrary word lists with arbitrary options: the maker must return a puzzle
// in which the reference finds every word exactly once, in the chosen directions (a word that
// another brings reads as that one lies), and whose text reads back as the same grid, or one
// line saying why it could not.
#include "fuzz_support.h"
#include "reference_solver.h"
#include "sheets.h"

#include <algorithm>

namespace {

// True when word k reads inside another listed word, either way: that word brings it, in
// whatever direction the two readings take.
bool broughtByAnother(const ws::WordList &words, size_t k) {
  const std::vector<std::string> inner = ws::matchKeys(words[k].text, {});
  const std::vector<std::string> backwards(inner.rbegin(), inner.rend());
  for (size_t j = 0; j < words.size(); ++j) {
    const std::vector<std::string> outer = ws::matchKeys(words[j].text, {});
    const auto holds = [&](const std::vector<std::string> &part) {
      return std::search(outer.begin(), outer.end(), part.begin(), part.end()) != outer.end();
    };
    if (j != k && (holds(inner) || holds(backwards))) {
      return true;
    }
  }
  return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  ws::MakeOptions options;
  options.side = input.byte() % 13; // 0: the maker's own choice; small, so each run is quick
  options.seed = input.byte();
  options.directions = ws::directionSets()[input.byte() % ws::directionSets().size()];
  options.columns = options.side > 0 ? input.byte() % 13 : 0; // 0: a square
  const size_t shape = input.byte() % (ws::shapeNames().size() + 1);
  options.shape = shape == 0 ? "" : std::string(ws::shapeNames()[shape - 1]);
  options.letterCase = static_cast<ws::LetterCase>(input.byte() % 3);
  std::string text;
  while (!input.done()) {
    text += input.text() + "\n";
  }
  const ws::Result<ws::WordList> words = ws::parseWordList(text, "fuzz");
  if (!words || words->size() > 12) {
    return 0;
  }
  const ws::Result<ws::Puzzle> puzzle = ws::puzzleMade(*words, options, "fuzz");
  if (!puzzle) {
    FUZZ_CHECK(!puzzle.error().message.empty() &&
               puzzle.error().message.find('\n') == std::string::npos);
    return 0;
  }
  FUZZ_CHECK(puzzle->words == *words);
  // Written as text, no letter joins its neighbour: the reader makes the same cells of it.
  const ws::Result<ws::Puzzle> again =
      ws::parsePuzzle(ws::sheetOf(*puzzle, ws::Format::kText).value(), "again");
  FUZZ_CHECK(again.ok() && rowsOf(again->grid) == rowsOf(puzzle->grid));
  const auto places = referenceSolve(*puzzle);
  for (size_t k = 0; k < places.size(); ++k) {
    const size_t length = ws::wordLetters(puzzle->words[k].text).size();
    const bool palindrome =
        places[k].size() == 2 && ws::reversed(places[k][0], length) == places[k][1];
    FUZZ_CHECK(places[k].size() == 1 || palindrome);
    for (const ws::Place &place : places[k]) {
      bool allowed = false;
      for (ws::Direction direction : options.directions.directions) {
        allowed = allowed || direction == place.direction ||
                  (palindrome && ws::opposite(direction) == place.direction);
      }
      FUZZ_CHECK(allowed || length == 1 || broughtByAnother(*words, k));
    }
  }
  return 0;
}
