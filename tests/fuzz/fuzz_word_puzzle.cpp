// Feeds arbitrary bytes to word_puzzle's reader, and solves what it accepts: the solver, with
// each of its engines, must report exactly the places that the letter-by-letter reference
// finds.
#include "fuzz_support.h"
#include "reference_solver.h"
#include "solver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const ws::Result<ws::Puzzle> puzzle =
      ws::parsePuzzle(std::string_view(reinterpret_cast<const char *>(data), size), "fuzz");
  if (!puzzle) {
    const std::string &error = puzzle.error().message;
    FUZZ_CHECK(error.rfind("fuzz:", 0) == 0 && error.find('\n') == std::string::npos);
    return 0;
  }
  FUZZ_CHECK(puzzle->grid.rows() > 0 && puzzle->grid.columns() > 0);
  FUZZ_CHECK(!puzzle->words.empty());
  // Every occurrence, none left out and none invented, in reading order.
  const auto expected = referenceSolve(*puzzle);
  for (ws::Engine engine : {ws::Engine::kChosen, ws::Engine::kProbe, ws::Engine::kAutomaton,
                            ws::Engine::kAutomatonListingPlaces}) {
    const ws::Solution solution = ws::solveWith(*puzzle, {}, engine, 100'000);
    FUZZ_CHECK(solution.size() == expected.size());
    for (size_t k = 0; k < solution.size(); ++k) {
      FUZZ_CHECK(solution[k].word == puzzle->words[k]);
      FUZZ_CHECK(solution[k].places == expected[k]);
    }
  }
  return 0;
}
