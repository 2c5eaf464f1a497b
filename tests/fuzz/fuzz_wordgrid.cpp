// Runs the eight grid searches on arbitrary grids, windows and words, and compares every slot
// and every record with a reference that hashes each window afresh.
#include "fuzz_support.h"
#include "puzzle2D.h"

#include <vector>

namespace {

// Pairs each search with the direction code it records in Found and the row and column steps the
// reference walks from a window's first cell.
struct Direction {
  WordSearch *search;
  int32_t dir, rowStep, colStep;
};

// For example, checkRight reads (row, col), (row, col + 1) and onward, and it records direction 1.
const Direction kDirections[] = {{checkRight, 1, 0, 1},       {checkLeft, 2, 0, -1},
                                 {checkDown, 3, 1, 0},        {checkUp, 4, -1, 0},
                                 {checkTopLeft, 5, 1, 1},     {checkBottomRight, 6, -1, -1},
                                 {checkBottomLeft, 7, -1, 1}, {checkTopRight, 8, 1, -1}};

// What the slot of (row, col) must hold: the hash of the window read from there, when it fits
// in the letter square, and zero otherwise.
uint64_t expectedSlot(const std::vector<char> &grid, int32_t side, int32_t cols, int32_t row,
                      int32_t col, int32_t letters, const Direction &d) {
  // Cells in the extra rows and columns outside the side × side letter square must keep a zero
  // slot.
  if (letters < 1 || row >= side || col >= side) {
    return 0;
  }
  std::string window;
  for (int32_t i = 0; i < letters; ++i) {
    const int32_t r = row + i * d.rowStep, c = col + i * d.colStep;
    // If any cell of the window leaves the square, the slot is zero; for example, row 0 with
    // rowStep -1 and two letters.
    if (r < 0 || r >= side || c < 0 || c >= side) {
      return 0;
    }
    window += grid[static_cast<size_t>(r) * cols + c];
  }
  // The trailing zero means the window is hashed over letters + 1 bytes, the same form as each
  // word hashed with its zero from the table.
  window += '\0';
  return hash(window.data(), letters + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  const int32_t side = 1 + input.byte() % 10;
  // Rows beyond side, like the two extra columns, hold cells that the searches must leave at zero.
  const int32_t rows = side + input.byte() % 3;
  const int32_t cols = side + 2;
  const int32_t letters = input.byte() % (side + 3); // 0 and above side fill nothing
  const uint8_t alphabet = input.byte() % 5;         // 0: any byte, otherwise a few letters
  auto letter = [&] {
    const uint8_t byte = input.byte();
    // With alphabet 1 to 4, letters come from 'a' onward, so windows and words often repeat and
    // match.
    return static_cast<char>(alphabet == 0 ? byte : 'a' + byte % alphabet);
  };
  std::vector<char> grid(static_cast<size_t>(rows) * cols);
  for (char &cell : grid) {
    cell = letter();
  }
  std::vector<std::string> words(input.byte() % 8);
  int32_t wordSize = letters + 1;
  for (std::string &word : words) {
    // One word in four gets a random length from 0 to side + 1; the others have exactly letters
    // letters, so they can equal a window.
    const size_t length = input.byte() % 4 == 0 ? input.byte() % (side + 2) : letters;
    for (size_t i = 0; i < length; ++i) {
      word += letter();
    }
    // wordSize, the word table's stride, fits the longest word plus its zero and is never below
    // letters + 1.
    wordSize = std::max(wordSize, static_cast<int32_t>(word.size()) + 1);
  }
  const int32_t count = static_cast<int32_t>(words.size());
  // Zero filling ends every word in the table with zero bytes; the extra byte keeps the table
  // non-empty when there are no words.
  std::vector<char> wordTable(words.size() * wordSize + 1, '\0');
  std::vector<uint64_t> wordHashes(words.size());
  for (int32_t k = 0; k < count; ++k) {
    std::copy(words[k].begin(), words[k].end(), wordTable.begin() + int64_t{k} * wordSize);
    wordHashes[k] = hash(&wordTable[static_cast<size_t>(k) * wordSize],
                         static_cast<int32_t>(words[k].size()) + 1);
  }

  for (const Direction &d : kDirections) {
    // Each direction starts from zeroed slots and unfound records, so nothing carries over from
    // the one before.
    std::vector<uint64_t> cellHashes(grid.size(), 0);
    std::vector<Found> found(words.size(), Found{-1, -1, -1});
    d.search(rows, cols, grid.data(), count, wordSize, wordTable.data(), cellHashes.data(),
             wordHashes.data(), letters + 1, found.data());
    std::vector<Found> expected(words.size(), Found{-1, -1, -1});
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < cols; ++c) {
        const uint64_t slot = expectedSlot(grid, side, cols, r, c, letters, d);
        FUZZ_CHECK(cellHashes[static_cast<size_t>(r) * cols + c] == slot);
        for (int32_t k = 0; k < count; ++k) {
          // Zero marks a slot with no window, so a word hashing to zero is never expected; a later
          // match in row-major order overwrites an earlier one.
          if (wordHashes[k] != 0 && wordHashes[k] == slot) {
            expected[k] = Found{r, c, d.dir};
          }
        }
      }
    }
    for (int32_t k = 0; k < count; ++k) {
      FUZZ_CHECK(found[k].row == expected[k].row && found[k].col == expected[k].col &&
                 found[k].dir == expected[k].dir);
    }
  }
  return 0;
}
