// Plain-text output of puzzles and their solutions.
#include "render_text.h"

namespace {

// Uses fwrite with the string's size, so every byte of a row or word is written as it stands,
// including a '%' or a NUL.
void writeText(std::FILE *out, const std::string &text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

// "word: row 1, column 2, right; row 3, column 3, up-left" or "word: not found".
void writePlaces(std::FILE *out, const std::string &word, const std::vector<Found> &places) {
  writeText(out, word);
  if (places.empty()) {
    std::fputs(": not found\n", out);
    return;
  }
  // The separator starts as ": " and becomes "; " after the first place, so only the first place
  // follows the colon.
  const char *separator = ": ";
  for (const Found &place : places) {
    std::fprintf(out, "%srow %d, column %d, %s", separator, place.row + 1, place.col + 1,
                 directionName(place.dir));
    separator = "; ";
  }
  std::fputc('\n', out);
}

// For each cell of the grid, whether a found word covers it.
std::vector<std::vector<bool>> coveredCells(const Puzzle &puzzle, const WordPlaces &places) {
  // The grid is taken as square: both sides of covered are the row count.
  const size_t side = puzzle.rows.size();
  std::vector<std::vector<bool>> covered(side, std::vector<bool>(side, false));
  for (size_t k = 0; k < places.size(); ++k) {
    for (const Found &place : places[k]) {
      const GridStep step = directionStep(place.dir);
      for (size_t i = 0; i < puzzle.words[k].size(); ++i) {
        // Each place is walked one letter at a time along its direction's step. With step (1, -1),
        // a 3-letter word at row 2, column 5 marks (2,5), (3,4) and (4,3). covered is indexed
        // without checks, so each place must lie wholly inside the grid.
        covered[place.row + i * step.rows][place.col + i * step.cols] = true;
      }
    }
  }
  return covered;
}

} // namespace

void writeSolutionText(std::FILE *out, const Puzzle &puzzle, const WordPlaces &places,
                       bool highlight) {
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    writePlaces(out, puzzle.words[k], places[k]);
  }
  std::fputc('\n', out);
  const std::vector<std::vector<bool>> covered = coveredCells(puzzle, places);
  for (size_t r = 0; r < puzzle.rows.size(); ++r) {
    for (size_t c = 0; c < puzzle.rows[r].size(); ++c) {
      const char letter = puzzle.rows[r][c];
      if (highlight) {
        // A covered letter is wrapped in the ANSI code for bold green and then a reset, so the
        // colour stops at that cell.
        std::fprintf(out, covered[r][c] ? "\033[1;32m%c\033[0m" : "%c", letter);
      } else {
        std::fputc(covered[r][c] ? letter : '.', out);
      }
    }
    std::fputc('\n', out);
  }
}

void writePuzzleText(std::FILE *out, const Puzzle &puzzle) {
  for (const std::string &row : puzzle.rows) {
    writeText(out, row + "\n");
  }
  std::fputc('\n', out);
  for (const std::string &word : puzzle.words) {
    writeText(out, word + "\n");
  }
}
