// The answers: their lists of places, held as codes, and what they say of a puzzle.
#include "model_internal.h"

#include <algorithm>
#include <stdexcept>

namespace labkit::wordsearch {

namespace {

bool inAnyGrid(const Place &place) {
  return place.row >= 0 && place.row < kMaxSide && place.column >= 0 && place.column < kMaxSide &&
         place.direction >= Direction::kRight && place.direction <= Direction::kDownLeft;
}

} // namespace

// Every place is checked before any code is kept, so one place outside every grid throws
// std::out_of_range and nothing is stored.
Places::Places(const std::vector<Place> &places) {
  std::vector<uint32_t> codes;
  codes.reserve(places.size());
  for (const Place &place : places) {
    if (!inAnyGrid(place)) {
      throw std::out_of_range("a place outside every grid");
    }
    codes.push_back(PlaceCodes::of(place));
  }
  *this = PlaceCodes::list(std::move(codes));
}

Places PlaceCodes::list(std::vector<uint32_t> codes) {
  Places places;
  if (!codes.empty()) {
    // An empty list keeps codes_ null, so all empty Places hold no shared vector.
    places.codes_ = std::make_shared<const std::vector<uint32_t>>(std::move(codes));
  }
  return places;
}

bool operator==(const Places &a, const Places &b) {
  // Two lists sharing one code vector are equal without walking it; otherwise they are compared
  // place by place.
  return a.codes_ == b.codes_ || std::ranges::equal(a, b);
}

bool operator==(const Places &a, const std::vector<Place> &b) { return std::ranges::equal(a, b); }

std::vector<bool> coveredCells(const Grid &grid, const Solution &solution) {
  // One flag per cell in row-major order: in a grid of 5 columns, cell (2, 3) is flag 2 * 5 + 3 =
  // 13.
  std::vector<bool> covered(static_cast<size_t>(grid.rows()) * static_cast<size_t>(grid.columns()));
  for (const Answer &answer : solution) {
    // Counted with wordLetters, so spaces and hyphens in a word cover no cell.
    const auto length = static_cast<int>(wordLetters(answer.word.text).size());
    for (const Place &place : answer.places) {
      for (int i = 0; i < length; ++i) {
        const Cell cell = place.letter(i);
        covered[static_cast<size_t>(cell.row) * static_cast<size_t>(grid.columns()) +
                static_cast<size_t>(cell.column)] = true;
      }
    }
  }
  return covered;
}

std::size_t timesRead(const Answer &answer) {
  const Places &places = answer.places;
  const size_t length = wordLetters(answer.word.text).size();
  if (length < 2) {
    // A word of under two letters has no second reading to fold, so every place counts.
    return places.size();
  }
  // The codes are in reading order: a palindrome's second reading of the same cells is found
  // by a binary search, and counted with the first.
  std::vector<uint32_t> codes;
  codes.reserve(places.size());
  for (const Place &place : places) {
    codes.push_back(PlaceCodes::of(place));
  }
  size_t times = 0;
  for (const Place &place : places) {
    const Place back = reversed(place, length);
    // Of a palindrome's two readings of the same cells, only the one whose reverse readsBefore it
    // and is listed adds nothing, so the pair counts once.
    const bool secondReading = readsBefore(back, place) &&
                               std::binary_search(codes.begin(), codes.end(), PlaceCodes::of(back));
    times += secondReading ? 0 : 1;
  }
  return times;
}

bool occursOnce(const Answer &answer) { return timesRead(answer) == 1; }

bool passes(const Audit &audit) {
  // Fails when anything was avoided or any word is read other than once; an empty word list with
  // nothing avoided passes.
  return audit.avoided.empty() &&
         std::all_of(audit.words.begin(), audit.words.end(),
                     [](const Answer &answer) { return occursOnce(answer); });
}

} // namespace labkit::wordsearch
