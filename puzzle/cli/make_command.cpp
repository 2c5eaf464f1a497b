// word_puzzle make [FILE]: reads a word list, makes a puzzle of it and writes the puzzle or
// its sheet.
#include "commands.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>

namespace labkit::wordsearch::cli {

namespace {

// The most bytes a mask file may have: rows of kMaxSide cells and a line end, or a plain
// picture of as many pixels with a space after each, and room for a header.
constexpr size_t kMaxMaskBytes = 2 * (static_cast<size_t>(kMaxSide) + 1) * kMaxSide + 4096;

// The whole of a mask file, or the reason it cannot be read.
Result<std::string> maskFileText(const std::string &path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"),
                                                              std::fclose);
  if (!file) {
    return Error{path + ": " + std::strerror(errno)};
  }
  std::string text;
  char block[1 << 16];
  errno = 0;
  for (size_t got = 0; (got = std::fread(block, 1, sizeof block, file.get())) > 0;) {
    text.append(block, got);
    if (text.size() > kMaxMaskBytes) {
      return Error{path + ": more than " + std::to_string(kMaxMaskBytes) +
                   " bytes, larger than any mask of " + std::to_string(kMaxSide) + " x " +
                   std::to_string(kMaxSide) + " cells"};
    }
  }
  if (std::ferror(file.get()) != 0) {
    return Error{path + ": " + std::strerror(errno != 0 ? errno : EIO)};
  }
  return text;
}

} // namespace

std::string makeHint(const Error &error) {
  if (const std::optional<Size> size = error.sizeThatWorks) {
    return size->rows == size->columns ? " (--side " + std::to_string(size->rows) + ")"
                                       : " (--size " + std::to_string(size->columns) + "x" +
                                             std::to_string(size->rows) + ")";
  }
  return error.otherFillMightWork ? " (name other fill letters with --fill)" : "";
}

std::optional<Error> applyShape(const std::string &shape, MakeOptions *options) {
  if (shape.empty() || shapeMask(shape, {1, 1})) {
    options->shape = shape;
    return std::nullopt;
  }
  const Result<std::string> text = maskFileText(shape);
  if (!text) {
    if (shape.find_first_of("/.") == std::string::npos) {
      std::string names;
      for (std::string_view known : shapeNames()) {
        names += std::string(known) + ", ";
      }
      return Error{"unknown shape '" + shape + "' (expected " + names + "or a mask file)"};
    }
    return text.error();
  }
  Result<Mask> mask = parseMask(*text, shape);
  if (!mask) {
    return mask.error();
  }
  options->mask = std::move(*mask);
  return std::nullopt;
}

int makeCommand(CommandLine line) {
  line.makeOptions.matching = line.matching;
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
    line.makeOptions.seed = (uint64_t{device()} << 32) ^ device();
  }
  const Result<Puzzle> puzzle = makePuzzle(*words, line.makeOptions, inputName(line));
  if (!puzzle) {
    printError(puzzle.error().message + makeHint(puzzle.error()));
    return 1;
  }
  if (cannotPrint(line, *puzzle)) {
    return 1;
  }
  if (!line.seedGiven) {
    std::fprintf(stderr, "word_puzzle: made with --seed %llu\n",
                 static_cast<unsigned long long>(line.makeOptions.seed));
  }
  const Result<std::string> sheet = renderSheet(*puzzle, line.format, line.render);
  if (!sheet) {
    printError(sheet.error().message);
    return 1;
  }
  return finishWith(line, *sheet);
}

} // namespace labkit::wordsearch::cli
