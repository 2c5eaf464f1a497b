// Directions, places and the grid of letter codes.
#include "wordsearch_model.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace labkit::wordsearch {

namespace {

constexpr Direction kStraight[] = {Direction::kRight, Direction::kDown};
constexpr Direction kForward[] = {Direction::kRight, Direction::kDown, Direction::kDownRight,
                                  Direction::kUpRight};

constexpr DirectionSet kDirectionSets[] = {
    {"all", kAllDirections},
    {"straight", kStraight},
    {"forward", kForward},
};

} // namespace

std::span<const DirectionSet> directionSets() { return kDirectionSets; }

const DirectionSet *directionSetNamed(std::string_view name) {
  const auto *set = std::find_if(std::begin(kDirectionSets), std::end(kDirectionSets),
                                 [&](const DirectionSet &s) { return s.name == name; });
  return set == std::end(kDirectionSets) ? nullptr : set;
}

Place reversed(const Place &place, std::size_t length) {
  const Cell last = place.letter(static_cast<int>(length) - 1);
  return {last.row, last.column, opposite(place.direction)};
}

std::vector<std::string> lettersOf(std::string_view text) {
  std::vector<std::string> letters;
  letters.reserve(text.size());
  for (char byte : text) {
    letters.emplace_back(1, byte);
  }
  return letters;
}

std::string firstNonLetter(std::string_view text) {
  const auto stray =
      std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) == 0; });
  if (stray == text.end()) {
    return "";
  }
  const auto byte = static_cast<unsigned char>(*stray);
  if (std::isprint(byte) != 0) {
    return std::string("'") + *stray + "'";
  }
  const char digits[] = "0123456789abcdef";
  return std::string("byte \\x") + digits[byte >> 4] + digits[byte & 15];
}

Grid::Grid(int rows, int columns)
    : rows_(rows), columns_(columns),
      cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), kEmpty) {}

Grid Grid::ofRows(const std::vector<std::string> &rows) {
  const int columns = rows.empty() ? 0 : static_cast<int>(lettersOf(rows[0]).size());
  for (const std::string &row : rows) {
    if (row.size() != static_cast<std::size_t>(columns)) {
      throw std::invalid_argument("grid rows of different lengths");
    }
  }
  return ofBytes(static_cast<int>(rows.size()), columns, [&](int r, int c) {
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  });
}

Grid Grid::ofLetters(int rows, int columns, std::string_view letters) {
  if (letters.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {
    throw std::invalid_argument("not rows x columns letters");
  }
  return ofBytes(rows, columns, [&](int r, int c) {
    return letters[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(c)];
  });
}

template <typename ByteAt> Grid Grid::ofBytes(int rows, int columns, ByteAt byteAt) {
  Grid grid(rows, columns);
  // Letters are single bytes today, so a byte's code is looked up once.
  std::array<Code, 256> byteCodes{};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const char letter = byteAt(r, c);
      const auto byte = static_cast<unsigned char>(letter);
      if (byteCodes[byte] == kEmpty) {
        byteCodes[byte] = grid.codeOf(std::string_view(&letter, 1));
      }
      grid.set({r, c}, byteCodes[byte]);
    }
  }
  return grid;
}

Grid::Code Grid::codeOf(std::string_view letter) {
  const auto known = std::find(alphabet_.begin() + 1, alphabet_.end(), letter);
  if (known != alphabet_.end()) {
    return static_cast<Code>(known - alphabet_.begin());
  }
  if (alphabet_.size() > UINT16_MAX) {
    throw std::length_error("more than 65535 distinct letters in one grid");
  }
  alphabet_.emplace_back(letter);
  return static_cast<Code>(alphabet_.size() - 1);
}

std::string Grid::rowText(int row) const {
  std::string text;
  for (int c = 0; c < columns_; ++c) {
    text += letter({row, c});
  }
  return text;
}

} // namespace labkit::wordsearch
