// Makes a puzzle of three words with the installed library, solves it again, and prints how
// many words it found, whether that is where the maker put them, and whether the SVG answer
// key was drawn.
#include <labkit/wordsearch.h>

#include <cstdio>

int main() {
  namespace ws = labkit::wordsearch;
  const ws::Result<ws::WordList> words = ws::parseWordList("oak\nelm\nash\n");
  ws::MakeOptions options;
  options.seed = 1;
  const ws::Result<ws::MadePuzzle> made = ws::makePuzzle(words.value(), options);
  if (!made) {
    std::fprintf(stderr, "%s\n", made.error().message.c_str());
    return 1;
  }
  int found = 0, placed = 0;
  const ws::Solution solution = ws::solve(made->puzzle);
  for (size_t k = 0; k < solution.size(); ++k) {
    found += solution[k].places.empty() ? 0 : 1;
    placed += solution[k].places == made->solution[k].places ? 1 : 0;
  }
  const std::string svg = ws::renderAnswers(made->puzzle, solution, ws::Format::kSvg).value();
  std::printf("found %d, placed %d, svg %d\n", found, placed, svg.rfind("<svg", 0) == 0 ? 1 : 0);
  return 0;
}
