// word_puzzle: solves a word-search puzzle. Reads the grid and the words from a file or from
// standard input, finds each word in all eight directions with the grid search module, and
// prints where each word is and the grid with only the letters of the found words.
#include "puzzle_reader.h"
#include "solver.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kUsage[] = "Usage: word_puzzle [FILE]\n"
                      "Solves the word-search puzzle in FILE, or on standard input when FILE is\n"
                      "absent or -. The puzzle is N lines of N letters, one empty line, and then\n"
                      "the words to find, one per line. Letters match without regard to case.\n"
                      "Prints every place where each word reads: the row and column of its\n"
                      "first letter (counted from 1) and the direction, in the order of rows,\n"
                      "columns and directions (right, left, down, up, down-right, up-left,\n"
                      "up-right, down-left); a one-letter word once per cell that holds it.\n"
                      "Then the grid showing only the letters of the words found.\n";

void printWord(const std::string &word) { std::fwrite(word.data(), 1, word.size(), stdout); }

// "word: row 1, column 2, right; row 3, column 3, up-left" or "word: not found".
void printPlaces(const std::string &word, const std::vector<Found> &places) {
  printWord(word);
  if (places.empty()) {
    std::printf(": not found\n");
    return;
  }
  const char *separator = ": ";
  for (const Found &place : places) {
    std::printf("%srow %d, column %d, %s", separator, place.row + 1, place.col + 1,
                directionName(place.dir));
    separator = "; ";
  }
  std::printf("\n");
}

// Marks the cells covered by every found word.
std::vector<std::vector<bool>> foundCells(const Puzzle &puzzle,
                                          const std::vector<std::vector<Found>> &results) {
  const size_t side = puzzle.rows.size();
  std::vector<std::vector<bool>> marked(side, std::vector<bool>(side, false));
  for (size_t k = 0; k < results.size(); ++k) {
    for (const Found &place : results[k]) {
      const GridStep step = directionStep(place.dir);
      for (size_t i = 0; i < puzzle.words[k].size(); ++i) {
        marked[place.row + i * step.rows][place.col + i * step.cols] = true;
      }
    }
  }
  return marked;
}

// The grid with the found letters shown: on a terminal highlighted among all letters,
// otherwise alone, every other letter replaced by a dot.
void printSolvedGrid(const Puzzle &puzzle, const std::vector<std::vector<bool>> &marked) {
  const char *noColor = std::getenv("NO_COLOR");
  const bool highlight = isatty(STDOUT_FILENO) && (noColor == nullptr || noColor[0] == '\0');
  for (size_t r = 0; r < puzzle.rows.size(); ++r) {
    for (size_t c = 0; c < puzzle.rows[r].size(); ++c) {
      const char letter = puzzle.rows[r][c];
      if (highlight) {
        std::printf(marked[r][c] ? "\033[1;32m%c\033[0m" : "%c", letter);
      } else {
        std::putchar(marked[r][c] ? letter : '.');
      }
    }
    std::putchar('\n');
  }
}

// Reads, solves and prints the puzzle named by the arguments; returns the exit status.
int run(int argc, char *argv[]) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  const bool fromStdin = argc < 2 || std::strcmp(argv[1], "-") == 0;
  const std::string name = fromStdin ? "stdin" : argv[1];
  std::FILE *in = fromStdin ? stdin : std::fopen(argv[1], "r");
  if (in == nullptr) {
    std::fprintf(stderr, "word_puzzle: %s: %s\n", name.c_str(), std::strerror(errno));
    return 1;
  }
  Puzzle puzzle;
  std::string error;
  const bool ok = readPuzzle(in, name, &puzzle, &error);
  if (!fromStdin) {
    std::fclose(in);
  }
  if (!ok) {
    std::fprintf(stderr, "word_puzzle: %s\n", error.c_str());
    return 1;
  }

  const std::vector<std::vector<Found>> results = solvePuzzle(puzzle);
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    printPlaces(puzzle.words[k], results[k]);
  }
  std::printf("\n");
  printSolvedGrid(puzzle, foundCells(puzzle, results));

  // Output lost to a full disk is a failure; a reader that went away needs no message.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("word_puzzle: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char *argv[]) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc &) {
    std::fputs("word_puzzle: out of memory\n", stderr);
    return 1;
  }
}
