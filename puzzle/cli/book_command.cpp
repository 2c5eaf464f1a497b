// word_puzzle book MANIFEST: makes the puzzles a JSON manifest lists, on every core, and prints
// them as one PDF book.
#include "commands.h"

#include <chrono>
#include <unistd.h>

namespace labkit::wordsearch::cli {

namespace {

// "made 37 of 100 puzzles, about 12 s left", rewritten in place on a terminal. (The book calls
// it from one thread at a time.)
class Progress {
public:
  Progress(size_t total, bool shown) : total_(total), shown_(shown) {}

  void oneMore() {
    ++done_;
    if (!shown_) {
      return;
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double left = elapsed / static_cast<double>(done_) * static_cast<double>(total_ - done_);
    std::fprintf(stderr, "\rword_puzzle: made %zu of %zu puzzles, about %.0f s left  ", done_,
                 total_, left);
    if (done_ == total_) {
      std::fputc('\n', stderr);
    }
  }

private:
  size_t total_, done_ = 0;
  bool shown_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace

int bookCommand(CommandLine line) {
  if (!line.input || *line.input == "-") {
    printError("book needs a manifest file: word_puzzle book MANIFEST -o BOOK.pdf");
    return 1;
  }
  std::optional<WordList> avoid = avoidLists(line);
  if (!avoid) {
    return 1;
  }
  MakeOptions defaults;
  defaults.matching = line.matching;
  defaults.avoid = std::move(*avoid);
  const Result<Book> manifest = readBook(*line.input, defaults);
  if (!manifest) {
    printError(manifest.error().message);
    return 1;
  }
  line.render.paper = manifest->paper.value_or(line.render.paper);
  line.render.language = manifest->language.value_or(line.render.language);
  Progress progress(manifest->entries.size(),
                    !line.quiet && manifest->entries.size() > 3 && isatty(STDERR_FILENO) != 0);
  const Result<std::vector<BookPuzzle>> puzzles =
      makeBook(*manifest, [&progress] { progress.oneMore(); });
  if (!puzzles) {
    printError(*line.input + ": " + puzzles.error().message + makeHint(puzzles.error()));
    return 1;
  }
  for (const BookPuzzle &puzzle : *puzzles) {
    if (cannotPrint(line, puzzle.puzzle)) {
      return 1;
    }
  }
  // (Pages go to the file as they are drawn: the book is never held whole.)
  StreamedOutput output(line.output);
  const Result<bool> printed =
      printBook(manifest->title, *puzzles, line.render,
                [&output](std::string_view bytes) { return output.write(bytes); });
  if (!printed) {
    printError(printed.error().message); // (the output is left unfinished: no file replaced)
    return 1;
  }
  return finishOutput(&output);
}

} // namespace labkit::wordsearch::cli
