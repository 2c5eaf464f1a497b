// word_puzzle [FILE]: reads a puzzle, solves it and writes the answers.
#include "commands.h"

#include <cstdlib>
#include <unistd.h>

namespace labkit::wordsearch::cli {

namespace {

// Colour for a person at a terminal, unless NO_COLOR is set to something.
bool highlightWanted(const CommandLine &line) {
  const char *noColor = std::getenv("NO_COLOR");
  return !line.output && isatty(STDOUT_FILENO) != 0 && (noColor == nullptr || noColor[0] == '\0');
}

} // namespace

int solveCommand(const CommandLine &line) {
  const std::optional<Puzzle> puzzle = readInput(line, "the puzzle", readPuzzle);
  if (!puzzle) {
    return 1;
  }
  const Solution solution = solve(*puzzle, line.matching);
  return finishWith(
      line, renderAnswers(*puzzle, solution, line.format, RenderOptions{highlightWanted(line)}));
}

} // namespace labkit::wordsearch::cli
