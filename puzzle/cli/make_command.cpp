// word_puzzle make [FILE]: reads a word list, makes a puzzle of it and writes the puzzle or
// its sheet.
#include "commands.h"

#include <random>

namespace labkit::wordsearch::cli {

// A size that works wins over the fill hint. A square size gives the --side form, and any other
// gives --size with columns first, the same order applySize reads: 20 columns and 12 rows give "
// (--size 20x12)".
std::string makeHint(const Error &error) {
  if (const std::optional<Size> size = error.sizeThatWorks) {
    return size->rows == size->columns ? " (--side " + std::to_string(size->rows) + ")"
                                       : " (--size " + std::to_string(size->columns) + "x" +
                                             std::to_string(size->rows) + ")";
  }
  return error.otherFillMightWork ? " (name other fill letters with --fill)" : "";
}

int makeCommand(CommandLine line) {
  // (A grid without accents is found, and its key drawn, ignoring them.)
  line.matching.ignoreAccents |= line.makeOptions.gridWithoutAccents;
  // The chained assignment hands the accent-adjusted matching to both the maker and the renderer,
  // so it has to come after the |= step above.
  line.render.matching = line.makeOptions.matching = line.matching;
  if (auto error = applyShape(line.shape, &line.makeOptions)) {
    printError(error->message);
    return 1;
  }
  std::optional<WordList> avoid = avoidLists(line);
  if (!avoid) {
    return 1;
  }
  line.makeOptions.avoid = std::move(*avoid);
  const std::optional<WordList> words = readInput(line, "the word list", readWordList);
  if (!words) {
    return 1;
  }
  if (!line.seedGiven) {
    std::random_device device;
    // Two draws are combined, the first in the high 32 bits and the second xor-ed into the low
    // ones.
    line.makeOptions.seed = (uint64_t{device()} << 32) ^ device();
  }
  const Result<MadePuzzle> made = makePuzzle(*words, line.makeOptions, inputName(line));
  if (!made) {
    printError(made.error().message + makeHint(made.error()));
    return 1;
  }
  if (cannotPrint(line, made->puzzle)) {
    return 1;
  }
  if (line.format == Format::kPlay) {
    warnOfWidePlayGrid(made->puzzle.grid);
  }
  // The seed is printed only once the puzzle has been made, so the same puzzle can be made again
  // with --seed.
  if (!line.seedGiven) {
    std::fprintf(stderr, "word_puzzle: made with --seed %llu\n",
                 static_cast<unsigned long long>(line.makeOptions.seed));
  }
  const Result<std::string> sheet =
      renderSheet(made->puzzle, made->solution, line.format, line.render);
  if (!sheet) {
    printError(sheet.error().message);
    return 1;
  }
  return finishWith(line, *sheet);
}

} // namespace labkit::wordsearch::cli
