// Feeds arbitrary bytes to word_puzzle's reader, and solves what it accepts: every reported
// place must spell its word.
#include "fuzz_support.h"
#include "solver.h"

#include <cctype>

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
  std::vector<std::string> letters;
  for (std::string row : puzzle.rows) {
    FUZZ_CHECK(row.size() == puzzle.rows.size());
    for (char &c : row) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    letters.push_back(row);
  }
  const auto results = solvePuzzle(puzzle);
  for (size_t k = 0; k < results.size(); ++k) {
    std::string word = puzzle.words[k];
    for (char &c : word) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const Found &place : results[k]) {
      FUZZ_CHECK(occursAt(letters, word, place));
    }
  }
  return 0;
}
