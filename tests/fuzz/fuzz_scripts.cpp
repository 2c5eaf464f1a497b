// Puzzles of letters from two scripts at once, letters that join their neighbours among them
// (a consonant with a virama, a lone jamo, a combining accent): the solver, with each of its
// engines and each way of matching, must report exactly the places that the letter-by-letter
// reference finds among the graphemes the reader makes of the text.
#include "fuzz_support.h"
#include "reference_solver.h"
#include "solver.h"

#include <array>
#include <span>
#include <string_view>

namespace {

// The letters of a script family, some written as more than one code point.
using Family = std::span<const std::string_view>;

constexpr std::string_view kLatin[] = {"a", "e", "\u00e9", "e\u0301", "E", "\u00df",
                                       "i", "I", "\u0131", "\u0130",  "n", "\u00f1"};
constexpr std::string_view kGreek[] = {"\u03c3", "\u03c2", "\u03a3", "\u03b1", "\u0391"};
constexpr std::string_view kCyrillic[] = {"\u0436", "\u0416", "\u0451", "\u0435", "\u0430"};
constexpr std::string_view kArabic[] = {"\u0628", "\u062a", "\u0644", "\u0627", "\u0644\u0627"};
constexpr std::string_view kHebrew[] = {"\u05e9", "\u05dd", "\u05de", "\u05d0"};
constexpr std::string_view kDevanagari[] = {"\u0915",       "\u0915\u094d", "\u0937",
                                            "\u0924\u094d", "\u0915\u093f", "\u092e"};
constexpr std::string_view kHan[] = {"\u4e2d", "\u56fd", "\u89d2", "\u4eba"};
constexpr std::string_view kHangul[] = {"\ud55c", "\u1100", "\u1161", "\uac00"};
constexpr std::string_view kThai[] = {"\u0e01", "\u0e02", "\u0e01\u0e34", "\u0e04"};

constexpr std::array<Family, 9> kFamilies = {kLatin,      kGreek, kCyrillic, kArabic, kHebrew,
                                             kDevanagari, kHan,   kHangul,   kThai};

// A letter of one of two families, as the next byte picks it.
std::string_view letterOf(FuzzInput &input, Family first, Family second) {
  const uint8_t pick = input.byte();
  const Family family = pick % 2 == 0 ? first : second;
  return family[(pick / 2) % family.size()];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  const Family first = kFamilies[input.byte() % kFamilies.size()];
  const Family second = kFamilies[input.byte() % kFamilies.size()];
  const uint8_t shape = input.byte();
  const ws::Matching matching{(shape & 0x80) != 0, (shape & 0x40) != 0};
  const int rows = 1 + shape % 8, columns = 1 + (shape / 8) % 8;
  std::string text;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      text += letterOf(input, first, second);
    }
    text += '\n';
  }
  text += '\n';
  while (!input.done()) {
    for (int k = 1 + input.byte() % 6; k > 0; --k) {
      text += letterOf(input, first, second);
    }
    text += '\n';
  }
  const ws::Result<ws::Puzzle> puzzle = ws::parsePuzzle(text, "fuzz");
  if (!puzzle) {
    // Letters that join their neighbours may make rows of unequal length: one line says so.
    const std::string &error = puzzle.error().message;
    FUZZ_CHECK(error.rfind("fuzz", 0) == 0 && error.find('\n') == std::string::npos);
    return 0;
  }
  const auto expected = referenceSolve(*puzzle, matching);
  for (ws::Engine engine : {ws::Engine::kChosen, ws::Engine::kProbe, ws::Engine::kAutomaton,
                            ws::Engine::kAutomatonListingPlaces}) {
    const ws::Solution solution = ws::solveWith(*puzzle, matching, engine, 100'000);
    FUZZ_CHECK(solution.size() == expected.size());
    for (size_t k = 0; k < solution.size(); ++k) {
      FUZZ_CHECK(solution[k].places == expected[k]);
    }
  }
  return 0;
}
