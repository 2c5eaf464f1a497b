// The reference that the solver is held to: every word compared letter by letter from every
// cell in every direction. Slow and plainly right.
#ifndef LABKIT_TESTS_REFERENCE_SOLVER_H
#define LABKIT_TESTS_REFERENCE_SOLVER_H

#include "solver.h"

#include <cctype>
#include <string>
#include <vector>

inline std::string referenceLowerCase(std::string text) {
  for (char &c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// For each word, every (cell, direction) from which its letters read, without regard to case,
// in reading order; a one-letter word once per cell (direction 1); a word with anything but
// letters nowhere.
inline std::vector<std::vector<Found>> referenceSolve(const Puzzle &puzzle) {
  std::vector<std::string> grid;
  for (const std::string &row : puzzle.rows) {
    grid.push_back(referenceLowerCase(row));
  }
  const auto side = static_cast<int32_t>(grid.size());
  std::vector<std::vector<Found>> results(puzzle.words.size());
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    const std::string word = referenceLowerCase(puzzle.words[k]);
    bool letters = !word.empty();
    for (unsigned char c : word) {
      letters = letters && std::isalpha(c);
    }
    const int32_t directions = word.size() == 1 ? 1 : 8;
    for (int32_t r = 0; letters && r < side; ++r) {
      for (int32_t c = 0; c < side; ++c) {
        for (int32_t dir = 1; dir <= directions; ++dir) {
          const GridStep step = directionStep(dir);
          size_t i = 0;
          for (int32_t row = r, col = c; i < word.size() && row >= 0 && row < side && col >= 0 &&
                                         col < side && grid[row][col] == word[i];
               ++i, row += step.rows, col += step.cols) {
          }
          if (i == word.size()) {
            results[k].push_back(Found{r, c, dir});
          }
        }
      }
    }
  }
  return results;
}

#endif
