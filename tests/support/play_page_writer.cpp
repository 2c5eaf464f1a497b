// The play page of a puzzle file in a language, through the library's public interface, for
// the browser tests (word_puzzle has no option for the language yet).
//
//   play_page_writer PUZZLE LANGUAGE > page.html
#include "labkit/wordsearch.h"

#include <cstdio>
#include <iostream>

int main(int argc, char **argv) {
  using namespace labkit::wordsearch;
  if (argc != 3) {
    std::cerr << "Usage: play_page_writer PUZZLE LANGUAGE\n";
    return 1;
  }
  std::FILE *file = std::fopen(argv[1], "r");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const Result<Puzzle> puzzle = readPuzzle(file, argv[1]);
  std::fclose(file);
  if (!puzzle) {
    std::cerr << "play_page_writer: " << puzzle.error().message << "\n";
    return 1;
  }
  RenderOptions options;
  options.language = argv[2];
  const Result<std::string> page = renderAnswers(*puzzle, solve(*puzzle), Format::kPlay, options);
  if (!page) {
    std::cerr << "play_page_writer: " << page.error().message << "\n";
    return 1;
  }
  std::cout << *page;
  return std::cout.flush() ? 0 : 1;
}
