// The reference that the solver is held to: every word compared letter by letter from every
// cell in every direction. Slow and plainly right.
#ifndef LABKIT_TESTS_REFERENCE_SOLVER_H
#define LABKIT_TESTS_REFERENCE_SOLVER_H

#include "labkit/wordsearch.h"

#include <string>
#include <vector>

namespace ws = labkit::wordsearch;

// These words as a list, numbered by line from 1.
inline ws::WordList wordList(const std::vector<std::string> &words) {
  ws::WordList list;
  for (const std::string &word : words) {
    list.push_back(ws::Word{word, static_cast<long>(list.size()) + 1});
  }
  return list;
}

// A puzzle of these rows (of letters, '.' a hole) and words.
inline ws::Puzzle puzzleOf(const std::vector<std::string> &rows,
                           const std::vector<std::string> &words) {
  return ws::Puzzle{ws::Grid::ofRows(rows), wordList(words)};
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

// For each word, every (cell, direction) from which its letters read, each letter's match key
// compared with a cell's, in reading order; a one-letter word once per cell (to the right); a
// word with anything but letters nowhere; nothing across a hole.
inline std::vector<std::vector<ws::Place>> referenceSolve(const ws::Puzzle &puzzle,
                                                          const ws::Matching &matching = {}) {
  const ws::Grid &grid = puzzle.grid;
  std::vector<std::string> keyOfCode; // "" for a hole, which no letter's key is
  for (const std::string &letter : grid.alphabet()) {
    keyOfCode.push_back(letter.empty() ? "" : ws::matchKey(letter, matching));
  }
  std::vector<std::vector<ws::Place>> results(puzzle.words.size());
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    const std::vector<std::string> word = ws::matchKeys(puzzle.words[k].text, matching);
    const bool letters =
        !word.empty() && ws::firstNonLetter(ws::wordLetters(puzzle.words[k].text)).empty();
    const size_t directions = word.size() == 1 ? 1 : 8;
    for (int r = 0; letters && r < grid.rows(); ++r) {
      for (int c = 0; c < grid.columns(); ++c) {
        for (size_t d = 0; d < directions; ++d) {
          const ws::Place place{r, c, ws::kAllDirections[d]};
          size_t i = 0;
          for (ws::Cell cell = place.start();
               i < word.size() && grid.contains(cell) && keyOfCode[grid.code(cell)] == word[i];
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
