// Makes a puzzle of three words with the installed library, solves it, and prints how many
// words it found and whether the SVG answer key was drawn.
#include <labkit/wordsearch.h>

#include <cstdio>

int main() {
  namespace ws = labkit::wordsearch;
  const ws::Result<ws::WordList> words = ws::parseWordList("oak\nelm\nash\n");
  ws::MakeOptions options;
  options.seed = 1;
  const ws::Result<ws::Puzzle> puzzle = ws::makePuzzle(words.value(), options);
  if (!puzzle) {
    std::fprintf(stderr, "%s\n", puzzle.error().message.c_str());
    return 1;
  }
  int found = 0;
  const ws::Solution solution = ws::solve(*puzzle);
  for (const ws::Answer &answer : solution) {
    found += answer.places.empty() ? 0 : 1;
  }
  const std::string svg = ws::renderAnswers(*puzzle, solution, ws::Format::kSvg).value();
  std::printf("found %d, svg %d\n", found, svg.rfind("<svg", 0) == 0 ? 1 : 0);
  return 0;
}
