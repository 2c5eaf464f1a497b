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

// A play page lists only the words that can be found; says which are left out.
void warnOfWordsLeftOut(const Solution &solution) {
  std::string missing;
  size_t count = 0;
  for (const Answer &answer : solution) {
    if (answer.places.empty()) {
      missing += (count++ == 0 ? "" : ", ") + answer.word.text;
    }
  }
  if (count > 0) {
    printError("the page leaves out " + std::to_string(count) + (count == 1 ? " word" : " words") +
               " that the grid does not hold: " + missing);
  }
}

} // namespace

int solveCommand(const CommandLine &line) {
  const std::optional<Puzzle> puzzle = readInput(line, "the puzzle", readPuzzle);
  if (!puzzle) {
    return 1;
  }
  if (cannotPrint(line, *puzzle)) {
    return 1;
  }
  const Solution solution = solve(*puzzle, line.matching);
  if (line.format == Format::kPlay) {
    warnOfWordsLeftOut(solution);
    warnOfWidePlayGrid(puzzle->grid);
  }
  RenderOptions renderOptions = line.render;
  renderOptions.highlight = highlightWanted(line);
  // (Highlighted answers show their words' control characters themselves.)
  StreamedOutput output(line.output, renderOptions.highlight
                                         ? StreamedOutput::AtTerminal::kAsWritten
                                         : StreamedOutput::AtTerminal::kShowControls);
  const Result<bool> streamed = streamAnswers(
      *puzzle, solution, line.format,
      [&output](std::string_view piece) { return output.write(piece); }, renderOptions);
  if (!streamed) {
    printError(streamed.error().message); // (the output is left unfinished: no file replaced)
    return 1;
  }
  return finishOutput(&output);
}

} // namespace labkit::wordsearch::cli
