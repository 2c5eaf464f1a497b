// Plain-text output of puzzles and their solutions.
#include "text.h"

namespace labkit::wordsearch {

namespace {

// "word: row 1, column 2, right; row 3, column 3, up-left" or "word: not found".
std::string answerLine(const Answer &answer) {
  std::string line = answer.word.text;
  if (answer.places.empty()) {
    const std::string stray = firstNonLetter(answer.word.text);
    return line + ": not found" + (stray.empty() ? "" : " (" + stray + " is not a letter)") + "\n";
  }
  const char *separator = ": ";
  for (const Place &place : answer.places) {
    line += separator;
    line += "row " + std::to_string(place.row + 1) + ", column " +
            std::to_string(place.column + 1) + ", ";
    line += nameOf(place.direction);
    separator = "; ";
  }
  return line + "\n";
}

// For each cell of the grid, row by row, whether a found word covers it.
std::vector<bool> coveredCells(const Grid &grid, const Solution &solution) {
  std::vector<bool> covered(static_cast<size_t>(grid.rows()) * static_cast<size_t>(grid.columns()));
  for (const Answer &answer : solution) {
    for (const Place &place : answer.places) {
      for (size_t i = 0; i < answer.word.text.size(); ++i) {
        const Cell cell = place.letter(static_cast<int>(i));
        covered[static_cast<size_t>(cell.row) * static_cast<size_t>(grid.columns()) +
                static_cast<size_t>(cell.column)] = true;
      }
    }
  }
  return covered;
}

} // namespace

std::string solutionText(const Puzzle &puzzle, const Solution &solution, bool highlight) {
  std::string text;
  for (const Answer &answer : solution) {
    text += answerLine(answer);
  }
  text += '\n';
  const Grid &grid = puzzle.grid;
  const std::vector<bool> covered = coveredCells(grid, solution);
  for (int r = 0, k = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c, ++k) {
      const std::string &letter = grid.letter({r, c});
      if (highlight) {
        text += covered[static_cast<size_t>(k)] ? "\033[1;32m" + letter + "\033[0m" : letter;
      } else {
        text += covered[static_cast<size_t>(k)] ? letter : ".";
      }
    }
    text += '\n';
  }
  return text;
}

std::string puzzleText(const Puzzle &puzzle) {
  std::string text;
  // A letter a byte is the usual size: reserving it keeps a large grid from being copied as
  // the text grows.
  size_t size =
      static_cast<size_t>(puzzle.grid.rows()) * static_cast<size_t>(puzzle.grid.columns() + 1) + 1;
  for (const Word &word : puzzle.words) {
    size += word.text.size() + 1;
  }
  text.reserve(size);
  for (int r = 0; r < puzzle.grid.rows(); ++r) {
    text += puzzle.grid.rowText(r);
    text += '\n';
  }
  text += '\n';
  for (const Word &word : puzzle.words) {
    text += word.text + "\n";
  }
  return text;
}

} // namespace labkit::wordsearch
