// The reference that the solver is held to: every word compared letter by letter from every
// cell in every direction. Slow and plainly right.
#ifndef LABKIT_TESTS_REFERENCE_SOLVER_H
#define LABKIT_TESTS_REFERENCE_SOLVER_H

#include "labkit/wordsearch.h"

#include <cctype>
#include <string>
#include <vector>

namespace ws = labkit::wordsearch;

inline std::string referenceLowerCase(std::string text) {
  for (char &c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// A puzzle of these rows (a letter a byte) and words.
inline ws::Puzzle puzzleOf(const std::vector<std::string> &rows,
                           const std::vector<std::string> &words) {
  ws::Puzzle puzzle{ws::Grid::ofRows(rows), {}};
  puzzle.words.reserve(words.size());
  for (const std::string &word : words) {
    puzzle.words.push_back(ws::Word{word, static_cast<long>(puzzle.words.size()) + 1});
  }
  return puzzle;
}

// The grid's rows as texts.
inline std::vector<std::string> rowsOf(const ws::Grid &grid) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(grid.rows()));
  for (int r = 0; r < grid.rows(); ++r) {
    rows.push_back(grid.rowText(r));
  }
  return rows;
}

// For each word, every (cell, direction) from which its letters read, without regard to case,
// in reading order; a one-letter word once per cell (to the right); a word with anything but
// letters nowhere.
inline std::vector<std::vector<ws::Place>> referenceSolve(const ws::Puzzle &puzzle) {
  std::vector<std::string> grid;
  for (const std::string &row : rowsOf(puzzle.grid)) {
    grid.push_back(referenceLowerCase(row));
  }
  const auto side = static_cast<int>(grid.size());
  std::vector<std::vector<ws::Place>> results(puzzle.words.size());
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    const std::string word = referenceLowerCase(puzzle.words[k].text);
    bool letters = !word.empty();
    for (unsigned char c : word) {
      letters = letters && std::isalpha(c);
    }
    const size_t directions = word.size() == 1 ? 1 : 8;
    for (int r = 0; letters && r < side; ++r) {
      for (int c = 0; c < side; ++c) {
        for (size_t d = 0; d < directions; ++d) {
          const ws::Place place{r, c, ws::kAllDirections[d]};
          size_t i = 0;
          for (ws::Cell cell = place.start();
               i < word.size() && cell.row >= 0 && cell.row < side && cell.column >= 0 &&
               cell.column < side && grid[cell.row][cell.column] == word[i];
               ++i, cell = ws::cellAfter(cell, place.direction)) {
          }
          if (i == word.size()) {
            results[k].push_back(place);
          }
        }
      }
    }
  }
  return results;
}

#endif
