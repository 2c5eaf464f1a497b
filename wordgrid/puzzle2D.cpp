// puzzle2D: word search in a square letter grid by polynomial rolling hashes, base 101,
// modulo 2^64. Hash arithmetic is done in uint64_t, where wrap-around is defined; letters
// enter as signed 8-bit values. The module has no data of its own: every table belongs to
// the caller, and each search works on its arguments and a few locals.
#include "puzzle2D.h"

namespace {

constexpr uint64_t kBase = 101;

// A letter as the hash sees it: a signed 8-bit value, sign-extended (0xE9 counts as -23),
// then wrapped into 64 bits.
uint64_t letterValue(char letter) {
  return static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(letter)));
}

// The weight of a window's first letter, 101^(len - 2): 1 for any len up to 2, as myPow gives
// for an exponent of 0 or less (tested first, so that len - 2 never overflows). It reads
// nothing but its argument, and says so (const), so that a line of rolling steps with one len
// may compute it only once.
[[gnu::const, gnu::noinline]] uint64_t firstLetterWeight(int32_t len) {
  return len <= 2 ? 1 : myPow(kBase, len - 2);
}

// One cell of the grid, or one step between cells.
struct Cell {
  int32_t row;
  int32_t col;
};

// The parts of a search call that the fill phase needs. The grid and the table share one
// row-major layout, so a cell has the same offset in both.
struct Square {
  const char *grid;
  uint64_t *cellHashes;
  int32_t cols; // bytes per grid row and slots per table row
  int32_t side; // N = cols - 2
  int32_t window;
  int32_t len; // window + 1, the length the hash functions take

  bool contains(Cell cell) const {
    return cell.row >= 0 && cell.row < side && cell.col >= 0 && cell.col < side;
  }
  int64_t offset(Cell cell) const { return int64_t{cell.row} * cols + cell.col; }
};

// How many steps of size step (-1, 0 or 1) fit between position and the edge of the square.
int32_t stepsToEdge(int32_t position, int32_t step, int32_t side) {
  return step > 0 ? side - 1 - position : step < 0 ? position : side;
}

// The number of cells from start to the edge of the square, start included.
int32_t lineLength(const Square &square, Cell start, Cell step) {
  const int32_t rowSteps = stepsToEdge(start.row, step.row, square.side);
  const int32_t colSteps = stepsToEdge(start.col, step.col, square.side);
  return (rowSteps < colSteps ? rowSteps : colSteps) + 1;
}

// The hash of the window of letters at letters[0], letters[stride], ..., from scratch:
// c0*101^(W-1) + ... + c(W-1), which is exactly what hash() gives for those letters followed
// by a zero byte, without gathering them into a buffer. Horner's rule, four letters a step,
// so that a long window is not one long chain of dependent multiplications.
uint64_t windowHash(const char *letters, int64_t stride, int32_t window) {
  constexpr uint64_t kBase2 = kBase * kBase, kBase3 = kBase2 * kBase, kBase4 = kBase3 * kBase;
  uint64_t sum = 0;
  int32_t i = 0;
  for (; i + 4 <= window; i += 4) {
    sum = sum * kBase4 + letterValue(letters[i * stride]) * kBase3 +
          letterValue(letters[(i + 1) * stride]) * kBase2 +
          letterValue(letters[(i + 2) * stride]) * kBase + letterValue(letters[(i + 3) * stride]);
  }
  for (; i < window; ++i) {
    sum = sum * kBase + letterValue(letters[i * stride]);
  }
  return sum;
}

// Fills the slot of every cell on the line from start where a whole window fits: the first
// window from scratch, each further one by a single rolling step.
void fillLine(const Square &square, Cell start, Cell step) {
  const int32_t length = lineLength(square, start, step);
  if (length < square.window) {
    return;
  }
  const int64_t stride = square.offset(step); // from one cell of the line to the next
  const char *letters = square.grid + square.offset(start);
  uint64_t *slots = square.cellHashes + square.offset(start);
  uint64_t current = windowHash(letters, stride, square.window);
  slots[0] = current;
  for (int32_t first = 1; first + square.window <= length; ++first) {
    current = rollingHash(current, square.len, letters[(first - 1) * stride],
                          letters[(first + square.window - 1) * stride]);
    slots[first * stride] = current;
  }
}

// Every line of the given step starts at a cell whose predecessor lies outside the square:
// the rows, the columns, or the 2N - 1 diagonals of one orientation. Such cells lie on the
// border, so only the border is searched for them; each line is filled once.
void fillPhase(const Square &square, Cell step) {
  for (int32_t row = 0; row < square.side; ++row) {
    const bool borderRow = row == 0 || row == square.side - 1;
    const int32_t nextCol = borderRow ? 1 : square.side - 1; // inner rows: first and last cell
    for (int32_t col = 0; col < square.side; col += nextCol) {
      const Cell cell{row, col};
      if (!square.contains(Cell{row - step.row, col - step.col})) {
        fillLine(square, cell, step);
      }
    }
  }
}

// The match phase looks slots up in a small open-addressing table of word hashes, built on
// the stack for up to kChunkWords words at a time, instead of comparing every slot with every
// word. A zero hash marks a free entry: zero hashes never match, so no word needs it.
constexpr int32_t kChunkWords = 1024;
constexpr int kTableBits = 11; // 2048 entries: the table is never more than half full
constexpr uint32_t kTableMask = (1u << kTableBits) - 1;

struct WordEntry {
  uint64_t hash;
  int32_t word;
};

uint32_t tableIndex(uint64_t hash) {
  return static_cast<uint32_t>((hash * 0x9E3779B97F4A7C15ULL) >> (64 - kTableBits));
}

// Fills table with the non-zero hashes among words first to first + count - 1.
void buildTable(WordEntry *table, const uint64_t *wordHashes, int32_t first, int32_t count) {
  for (uint32_t i = 0; i <= kTableMask; ++i) {
    table[i] = WordEntry{0, 0};
  }
  for (int32_t k = first; k < first + count; ++k) {
    if (wordHashes[k] != 0) {
      uint32_t i = tableIndex(wordHashes[k]);
      while (table[i].hash != 0) {
        i = (i + 1) & kTableMask;
      }
      table[i] = WordEntry{wordHashes[k], k};
    }
  }
}

// For a few words a plain compare is cheaper than building a table.
constexpr int32_t kDirectWords = 4;

void matchDirectly(int32_t rows, int32_t cols, const uint64_t *cellHashes, int32_t numWords,
                   const uint64_t *wordHashes, int32_t dir, Found *found) {
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < cols; ++col) {
      const uint64_t cellHash = cellHashes[int64_t{row} * cols + col];
      for (int32_t k = 0; k < numWords; ++k) {
        if (wordHashes[k] == cellHash && cellHash != 0) {
          found[k] = Found{row, col, dir};
        }
      }
    }
  }
}

// Compares every slot with every word; a match records the slot's cell and the direction.
// Slots are visited in row-major order for each chunk of words, so for every word the last
// matching slot in that order wins, as if each slot were compared with each word in turn.
void matchPhase(int32_t rows, int32_t cols, const uint64_t *cellHashes, int32_t numWords,
                const uint64_t *wordHashes, int32_t dir, Found *found) {
  if (numWords <= 0) {
    return; // nothing to record
  }
  if (numWords <= kDirectWords) {
    matchDirectly(rows, cols, cellHashes, numWords, wordHashes, dir, found);
    return;
  }
  WordEntry table[kTableMask + 1];
  for (int32_t first = 0; first < numWords; first += kChunkWords) {
    const int32_t count = numWords - first < kChunkWords ? numWords - first : kChunkWords;
    buildTable(table, wordHashes, first, count);
    for (int32_t row = 0; row < rows; ++row) {
      for (int32_t col = 0; col < cols; ++col) {
        const uint64_t cellHash = cellHashes[int64_t{row} * cols + col];
        if (cellHash == 0) {
          continue;
        }
        // Equal hashes (the same word listed twice) sit in one run; all of them match.
        for (uint32_t i = tableIndex(cellHash); table[i].hash != 0; i = (i + 1) & kTableMask) {
          if (table[i].hash == cellHash) {
            found[table[i].word] = Found{row, col, dir};
          }
        }
      }
    }
  }
}

// One search: the fill phase along step, then the match phase with direction code dir.
// A window below one letter or longer than the side of the square fills nothing.
void search(int32_t rows, int32_t cols, const char *grid, int32_t numWords, uint64_t *cellHashes,
            const uint64_t *wordHashes, int64_t len, Found *found, Cell step, int32_t dir) {
  const int32_t side = cols - 2;
  const int64_t window = len - 1;
  if (side >= 1 && window >= 1 && window <= side) {
    const Square square{
        grid, cellHashes, cols, side, static_cast<int32_t>(window), static_cast<int32_t>(len)};
    fillPhase(square, step);
  }
  matchPhase(rows, cols, cellHashes, numWords, wordHashes, dir, found);
}

} // namespace

uint64_t myPow(int32_t base, int32_t exponent) {
  // Squaring gives the same product modulo 2^64 as exponent multiplications, in log steps.
  uint64_t result = 1;
  uint64_t factor = static_cast<uint64_t>(static_cast<int64_t>(base));
  for (auto remaining = static_cast<uint32_t>(exponent > 0 ? exponent : 0); remaining != 0;
       remaining >>= 1) {
    if ((remaining & 1) != 0) {
      result *= factor;
    }
    factor *= factor;
  }
  return result;
}

uint64_t hash(const char *str, int32_t len) {
  uint64_t sum = 0;
  for (int32_t i = 0; i < len; ++i) {
    sum += letterValue(str[i]) * myPow(kBase, len - i - 2);
  }
  return sum;
}

uint64_t rollingHash(uint64_t oldHash, int32_t len, char outgoing, char incoming) {
  const uint64_t firstWeight = firstLetterWeight(len);
  return (oldHash - letterValue(outgoing) * firstWeight) * kBase + letterValue(incoming);
}

// The eight searches differ only in their step and direction code. words is part of the
// shared parameter list but never read.
#define PUZZLE2D_SEARCH(name, rowStep, colStep, dir)                                               \
  void name(int32_t rows, int32_t cols, const char *grid, int32_t numWords, int32_t, const char *, \
            uint64_t *cellHashes, const uint64_t *wordHashes, int64_t len, Found *found) {         \
    search(rows, cols, grid, numWords, cellHashes, wordHashes, len, found, Cell{rowStep, colStep}, \
           dir);                                                                                   \
  }

PUZZLE2D_SEARCH(checkRight, 0, 1, 1)
PUZZLE2D_SEARCH(checkLeft, 0, -1, 2)
PUZZLE2D_SEARCH(checkDown, 1, 0, 3)
PUZZLE2D_SEARCH(checkUp, -1, 0, 4)
PUZZLE2D_SEARCH(checkTopLeft, 1, 1, 5)
PUZZLE2D_SEARCH(checkBottomRight, -1, -1, 6)
PUZZLE2D_SEARCH(checkBottomLeft, -1, 1, 7)
PUZZLE2D_SEARCH(checkTopRight, 1, -1, 8)
