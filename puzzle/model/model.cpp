// Directions, places and the grid of letter codes.
#include "model_internal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

namespace labkit::wordsearch {

namespace {

// The number of cells of a grid of rows x columns; throws std::length_error beyond kMaxSide
// rows or columns.
std::size_t cellsOfSize(std::size_t rows, std::size_t columns) {
  // Checking each side before multiplying keeps the product at most kMaxSide squared; a negative
  // side cast to size_t becomes huge and throws here too.
  if (rows > kMaxSide || columns > kMaxSide) {
    throw std::length_error("a grid of more than " + std::to_string(kMaxSide) + " rows or columns");
  }
  return rows * columns;
}

// Each forward direction moves right or straight down, so no word in these sets reads backwards.
constexpr Direction kStraight[] = {Direction::kRight, Direction::kDown};
constexpr Direction kForward[] = {Direction::kRight, Direction::kDown, Direction::kDownRight,
                                  Direction::kUpRight};

constexpr DirectionSet kDirectionSets[] = {
    {"all", kAllDirections},
    {"straight", kStraight},
    {"forward", kForward},
};

// Each direction's name, in the order of the enum.
constexpr std::string_view kDirectionNames[] = {"right",      "left",    "down",     "up",
                                                "down-right", "up-left", "up-right", "down-left"};

} // namespace

std::string_view nameOf(Direction direction) {
  // The enum's values start at 1, so the first direction takes index 0.
  return kDirectionNames[static_cast<std::size_t>(direction) - 1];
}

std::span<const DirectionSet> directionSets() { return kDirectionSets; }

const DirectionSet *directionSetNamed(std::string_view name) {
  const auto *set = std::find_if(std::begin(kDirectionSets), std::end(kDirectionSets),
                                 [&](const DirectionSet &s) { return s.name == name; });
  // Names match exactly, case included; an unknown name gives nullptr, and a found one points into
  // the static table.
  return set == std::end(kDirectionSets) ? nullptr : set;
}

// Every cell starts as kEmpty, a hole.
Grid::Grid(int rows, int columns)
    : rows_(rows), columns_(columns),
      cells_(cellsOfSize(static_cast<std::size_t>(rows), static_cast<std::size_t>(columns)),
             kEmpty) {}

// The first row fixes the width, and every later row must match it; an empty list gives a grid of
// 0 rows and 0 columns.
Grid Grid::ofRows(const std::vector<std::string> &rows) {
  Grid grid;
  for (const std::string &row : rows) {
    std::vector<Code> codes = grid.rowCodes(row);
    // Before the first row, columns_ is not yet set, so there is nothing to compare with.
    if (grid.rows_ > 0 && codes.size() != static_cast<std::size_t>(grid.columns_)) {
      throw std::invalid_argument("grid rows of different lengths");
    }
    if (grid.rows_ == 0) {
      grid.cells_.reserve(cellsOfSize(rows.size(), codes.size()));
      grid.columns_ = static_cast<int>(codes.size());
    }
    grid.cells_.insert(grid.cells_.end(), codes.begin(), codes.end());
    ++grid.rows_;
  }
  return grid;
}

std::vector<Grid::Code> Grid::rowCodes(std::string_view row) {
  if (firstBadUtf8(row) != std::string_view::npos) {
    throw std::invalid_argument("grid row of malformed UTF-8");
  }
  const auto codeOfLetter = [this](std::string_view letter) {
    return letter == "." ? kEmpty : codeOf(letter);
  };
  std::vector<Code> codes;
  // Rows of pure ASCII without a CR take the byte path; any other row goes through lettersOf.
  const bool ascii = std::all_of(row.begin(), row.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii && row.find('\r') == std::string_view::npos) {
    // A byte a letter: each byte's code is looked up once.
    std::array<std::optional<Code>, 128> byteCodes{};
    for (const char c : row) {
      std::optional<Code> &code = byteCodes[static_cast<unsigned char>(c)];
      codes.push_back(code ? *code : *(code = codeOfLetter(std::string_view(&c, 1))));
    }
    return codes;
  }
  for (const std::string &letter : lettersOf(row)) {
    codes.push_back(codeOfLetter(letter));
  }
  return codes;
}

Grid::Code Grid::codeOf(std::string_view letter) {
  // A new letter's code is alphabet_'s size before it is appended, so each code is its letter's
  // index in alphabet_.
  const auto [known, added] =
      codes_.try_emplace(std::string(letter), static_cast<Code>(alphabet_.size()));
  if (!added) {
    return known->second;
  }
  if (alphabet_.size() > UINT16_MAX) {
    // Erasing the entry keeps codes_ and alphabet_ the same size when the alphabet is full.
    codes_.erase(known);
    throw std::length_error("more than 65535 distinct letters in one grid");
  }
  alphabet_.emplace_back(letter);
  return known->second;
}

std::string Grid::rowText(int row) const {
  std::string text;
  for (int c = 0; c < columns_; ++c) {
    // Holes print as '.', the character rowCodes reads back as kEmpty.
    text += code({row, c}) == kEmpty ? "." : letter({row, c});
  }
  return text;
}

std::string counted(std::size_t count, const std::string &noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace labkit::wordsearch
