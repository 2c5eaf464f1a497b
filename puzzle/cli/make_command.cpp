// word_puzzle make [FILE]: reads a word list, makes a puzzle of it and writes the puzzle or
// its sheet.
#include "commands.h"

#include <random>

namespace labkit::wordsearch::cli {

int makeCommand(CommandLine line) {
  const std::optional<WordList> words = readInput(line, "the word list", readWordList);
  if (!words) {
    return 1;
  }
  if (!line.seedGiven) {
    std::random_device device;
    line.makeOptions.seed = (uint64_t{device()} << 32) ^ device();
  }
  const Result<Puzzle> puzzle = makePuzzle(*words, line.makeOptions, inputName(line));
  if (!puzzle) {
    printError(puzzle.error().message);
    return 1;
  }
  if (!line.seedGiven) {
    std::fprintf(stderr, "word_puzzle: made with --seed %llu\n",
                 static_cast<unsigned long long>(line.makeOptions.seed));
  }
  return finishWith(line, renderSheet(*puzzle, line.format).value());
}

} // namespace labkit::wordsearch::cli
