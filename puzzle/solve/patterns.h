// What the solver's two search engines share: the distinct words to look for, their readings
// either way, and where each was found.
#ifndef LABKIT_WORDSEARCH_SOLVE_PATTERNS_H
#define LABKIT_WORDSEARCH_SOLVE_PATTERNS_H

#include "labkit/wordsearch_solve.h"
#include "model_internal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace labkit::wordsearch {

// The grid's letters in lower case, a byte a cell, row after row, as the engines read them:
// rows x columns, as the grid is, so that a thin grid costs what it holds. One block, so that
// a large grid's letters go back to the system as a whole when freed.
struct Letters {
  int rows = 0, columns = 0;
  std::string cells;

  const char *row(int r) const { return cells.data() + static_cast<size_t>(r) * columns; }
  char at(Cell cell) const { return row(cell.row)[cell.column]; }
  bool contains(Cell cell) const {
    return cell.row >= 0 && cell.row < rows && cell.column >= 0 && cell.column < columns;
  }
  long long cellCount() const { return static_cast<long long>(rows) * columns; }
};

// A distinct word to look for, in lower case, and the words of the puzzle that spell it.
struct Pattern {
  std::string text;
  std::vector<size_t> words;
};

// For each pattern, the places where it reads, as codes (Places::code).
using PatternPlaces = std::vector<std::vector<uint32_t>>;

// A pattern read one way: forwards, or backwards (its reverse, looked for in the forward
// directions, is the pattern in the opposite ones). Packed in one number, 2 * pattern + 1 for
// backwards.
struct Reading {
  int32_t pattern;
  bool backwards;

  int32_t packed() const { return 2 * pattern + (backwards ? 1 : 0); }
  static Reading unpacked(int32_t packed) { return {packed / 2, packed % 2 == 1}; }
  std::string text(const std::vector<Pattern> &patterns) const {
    const std::string &text = patterns[static_cast<size_t>(pattern)].text;
    return backwards ? std::string(text.rbegin(), text.rend()) : text;
  }
};

// The place of a reading found at (row, column) in a forward direction: a backwards reading
// is its pattern read in the opposite direction from the reading's last cell.
inline Place placeOf(Reading reading, const Pattern &pattern, int32_t row, int32_t column,
                     Direction direction) {
  const Place place{row, column, direction};
  return reading.backwards ? reversed(place, pattern.text.size()) : place;
}

// Every place where each pattern reads in the lower-case grid `letters`, in reading
// order, by an Aho-Corasick automaton of every reading run along every line: a cost of the
// cells times the directions plus the places found, whatever the letters.
// It keeps the places as a direction mask for every pattern and cell where that is small, and
// in lists otherwise (always with listsOnly).
// `bands` bands of rows are searched on threads of their own.
PatternPlaces automatonSearch(const Letters &letters, const std::vector<Pattern> &patterns,
                              bool listsOnly, int bands);

} // namespace labkit::wordsearch

#endif
