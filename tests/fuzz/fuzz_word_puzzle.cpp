// Feeds arbitrary bytes to word_puzzle's reader, and solves what it accepts: the solver must
// report exactly the places that the letter-by-letter reference finds.
#include "fuzz_support.h"
#include "reference_solver.h"
#include "solver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::FILE *file = openBytes(data, size);
  if (file == nullptr) {
    return 0;
  }
  Puzzle puzzle;
  std::string error;
  const bool ok = readPuzzle(file, "fuzz", &puzzle, &error);
  std::fclose(file);
  FUZZ_CHECK(ok == error.empty());
  if (!ok) {
    FUZZ_CHECK(error.rfind("fuzz:", 0) == 0 && error.find('\n') == std::string::npos);
    return 0;
  }
  FUZZ_CHECK(!puzzle.rows.empty() && !puzzle.words.empty());
  for (const std::string &row : puzzle.rows) {
    FUZZ_CHECK(row.size() == puzzle.rows.size());
  }
  // Every occurrence, none left out and none invented, in reading order.
  const auto results = solvePuzzle(puzzle);
  const auto expected = referenceSolve(puzzle);
  FUZZ_CHECK(results.size() == expected.size());
  for (size_t k = 0; k < results.size(); ++k) {
    FUZZ_CHECK(results[k].size() == expected[k].size());
    for (size_t i = 0; i < results[k].size(); ++i) {
      FUZZ_CHECK(results[k][i].row == expected[k][i].row);
      FUZZ_CHECK(results[k][i].col == expected[k][i].col);
      FUZZ_CHECK(results[k][i].dir == expected[k][i].dir);
    }
  }
  return 0;
}
