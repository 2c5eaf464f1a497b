// The answers' lists of places, held as codes.
#include "labkit/wordsearch.h"

#include <algorithm>
#include <stdexcept>

namespace labkit::wordsearch {

namespace {

// Accepts a place only when its row and column lie in [0, kMaxSide) and its direction lies between
// kRight and kDownLeft.
bool inAnyGrid(const Place &place) {
  return place.row >= 0 && place.row < kMaxSide && place.column >= 0 && place.column < kMaxSide &&
         place.direction >= Direction::kRight && place.direction <= Direction::kDownLeft;
}

} // namespace

// Rejects the whole list at the first place outside every grid, before any of it is kept, then
// builds the object as ofCodes does.
Places::Places(const std::vector<Place> &places) {
  std::vector<uint32_t> codes;
  codes.reserve(places.size());
  for (const Place &place : places) {
    if (!inAnyGrid(place)) {
      throw std::out_of_range("a place outside every grid");
    }
    codes.push_back(code(place));
  }
  *this = ofCodes(std::move(codes));
}

Places Places::ofCodes(std::vector<uint32_t> codes) {
  Places places;
  // An empty list keeps codes_ null, so empty Places share no vector.
  if (!codes.empty()) {
    places.codes_ = std::make_shared<const std::vector<uint32_t>>(std::move(codes));
  }
  return places;
}

bool operator==(const Places &a, const Places &b) {
  // Places holding the same codes vector, or both null, compare equal without walking it;
  // otherwise they are compared element by element.
  return a.codes_ == b.codes_ || std::ranges::equal(a, b);
}

bool operator==(const Places &a, const std::vector<Place> &b) { return std::ranges::equal(a, b); }

} // namespace labkit::wordsearch
