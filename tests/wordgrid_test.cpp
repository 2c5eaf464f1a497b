// Tests of the word grid module: the hash functions' worked values and edge cases, the exact
// slots each search fills, the match phase rules, and a randomized comparison of all eight
// searches with a reference that compares letters.
#include "puzzle2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

// Found is the module's C record; these let test assertions compare and print it.
bool operator==(const Found &a, const Found &b) {
  return a.row == b.row && a.col == b.col && a.dir == b.dir;
}
std::ostream &operator<<(std::ostream &out, const Found &f) {
  return out << "(" << f.row << ", " << f.col << ", dir " << f.dir << ")";
}

namespace {

// --- hashing -------------------------------------------------------------------------------

TEST(MyPow, PowersModulo2To64) {
  struct Case {
    int32_t base, exponent;
    uint64_t expected;
  };
  const uint64_t pow101To9 = 1093685272684360901ULL;
  for (const Case &c :
       {Case{101, 0, 1}, Case{101, -1, 1}, Case{7, -100, 1}, Case{0, 0, 1}, Case{0, 3, 0},
        Case{2, 10, 1024}, Case{-1, 3, ~uint64_t{0}}, Case{-1, 4, 1}, Case{101, 9, pow101To9},
        Case{101, 10, pow101To9 * 101}, Case{2, 64, 0}, Case{3, 2, 9}}) {
    EXPECT_EQ(myPow(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
  }
  EXPECT_LT(static_cast<int64_t>(myPow(101, 10)), 0) << "101^10 wraps past 2^63";
  EXPECT_EQ(myPow(3, INT32_MAX), myPow(3, INT32_MAX - 1) * 3) << "large exponents stay exact";
}

TEST(Hash, WorkedValues) {
  EXPECT_EQ(hash("abc", 4), 999494u); // with its zero byte
  EXPECT_EQ(hash("abc", 3), 9994u);   // the last two letters share weight 1
  EXPECT_EQ(hash("a", 2), 97u);
  EXPECT_EQ(hash("", 1), 0u);
  EXPECT_EQ(rollingHash(999494, 4, 'a', 'd'), 1009797u);
  EXPECT_EQ(rollingHash(999494, 4, 'a', 'd'), hash("bcd", 4));
}

TEST(Hash, ReadsNothingForLengthsBelowOne) {
  EXPECT_EQ(hash(nullptr, 0), 0u);
  EXPECT_EQ(hash(nullptr, -5), 0u);
}

TEST(Hash, BytesAboveSevenBitsAreNegative) {
  const char text[] = "\xE9";
  EXPECT_EQ(hash(text, 2), static_cast<uint64_t>(-23));
}

TEST(Hash, ReadsPastAZeroByteInTheMiddle) {
  const char text[] = {'a', '\0', 'b', '\0'};
  EXPECT_EQ(hash(text, 4), 97u * 101 * 101 + 98u); // the zero at index 1 weighs 101
}

// Every len is defined behaviour: at and below 1 the first letter weighs 101^0 (myPow's rule
// for exponents of 0 or less), above it 101^(len - 2) modulo 2^64.
TEST(RollingHash, EveryLengthIsDefinedDownToTheSmallest) {
  struct Case {
    int32_t len;
    uint64_t firstWeight;
  };
  for (const Case &c :
       {Case{INT32_MIN, 1}, Case{INT32_MIN + 1, 1}, Case{INT32_MIN + 2, 1}, Case{-1, 1}, Case{0, 1},
        Case{1, 1}, Case{2, 1}, Case{3, 101}, Case{INT32_MAX, myPow(101, INT32_MAX - 2)}}) {
    const uint64_t oldHash = 0x0123456789ABCDEFULL;
    EXPECT_EQ(rollingHash(oldHash, c.len, 'a', 'z'), (oldHash - 97 * c.firstWeight) * 101 + 122)
        << "len " << c.len;
  }
}

TEST(RollingHash, EqualsHashingAfreshAtEveryStepOfLongWindows) {
  std::mt19937 random(7);
  std::string line;
  for (int i = 0; i < 600; ++i) {
    line += static_cast<char>(random() % 256); // signed and unsigned bytes alike
  }
  for (int window : {10, 11, 40, 257}) {
    std::string first = line.substr(0, window);
    uint64_t rolled = hash((first + '\0').c_str(), window + 1);
    for (int start = 1; start + window <= static_cast<int>(line.size()); ++start) {
      rolled = rollingHash(rolled, window + 1, line[start - 1], line[start + window - 1]);
      const std::string current = line.substr(start, window) + '\0';
      ASSERT_EQ(rolled, hash(current.data(), window + 1)) << "window " << window << " at " << start;
    }
  }
}

// --- searches ------------------------------------------------------------------------------

struct Direction {
  const char *name;
  WordSearch *search;
  int32_t dir;
  int rowStep, colStep;
};
void PrintTo(const Direction &direction, std::ostream *out) { *out << direction.name; }

const Direction kDirections[] = {{"Right", checkRight, 1, 0, 1},
                                 {"Left", checkLeft, 2, 0, -1},
                                 {"Down", checkDown, 3, 1, 0},
                                 {"Up", checkUp, 4, -1, 0},
                                 {"TopLeft", checkTopLeft, 5, 1, 1},
                                 {"BottomRight", checkBottomRight, 6, -1, -1},
                                 {"BottomLeft", checkBottomLeft, 7, -1, 1},
                                 {"TopRight", checkTopRight, 8, 1, -1}};

const Found kUnset{-1, -1, -1};

// A puzzle laid out as the calling contract wants it: an N x N square in the first N of rows
// rows of N + 2 bytes. Bytes outside the square hold letters too, so a search that reads
// them would produce hashes the reference does not expect.
struct Puzzle {
  int32_t side, rows, cols;
  std::vector<char> grid;
  std::vector<std::string> words;
  std::vector<char> wordTable; // words.size() rows of wordSize bytes
  int32_t wordSize = 0;
  std::vector<uint64_t> wordHashes;
  std::vector<uint64_t> cellHashes;
  std::vector<Found> found;

  Puzzle(const std::vector<std::string> &square, int32_t extraRows = 0)
      : side(static_cast<int32_t>(square.size())), rows(side + extraRows), cols(side + 2),
        grid(static_cast<size_t>(rows) * cols, 'Z') {
    for (int32_t r = 0; r < side; ++r) {
      std::memcpy(&grid[static_cast<size_t>(r) * cols], square[r].data(), side);
    }
  }
  char at(int r, int c) const { return grid[static_cast<size_t>(r) * cols + c]; }

  void setWords(const std::vector<std::string> &list) {
    words = list;
    wordSize = 1;
    for (const std::string &word : words) {
      wordSize = std::max(wordSize, static_cast<int32_t>(word.size()) + 1);
    }
    wordTable.assign(words.size() * wordSize, '\0');
    wordHashes.clear();
    for (size_t k = 0; k < words.size(); ++k) {
      std::memcpy(&wordTable[k * wordSize], words[k].c_str(), words[k].size() + 1);
      wordHashes.push_back(
          hash(&wordTable[k * wordSize], static_cast<int32_t>(words[k].size()) + 1));
    }
    found.assign(words.size(), kUnset);
  }

  // One call as the contract wants it: a cleared table, words of `letters` letters.
  void run(const Direction &direction, int64_t letters) {
    cellHashes.assign(static_cast<size_t>(rows) * cols, 0);
    direction.search(rows, cols, grid.data(), static_cast<int32_t>(words.size()),
                     std::max(wordSize, static_cast<int32_t>(letters + 1)), wordTable.data(),
                     cellHashes.data(), wordHashes.data(), letters + 1, found.data());
  }
  uint64_t slot(int r, int c) const { return cellHashes[static_cast<size_t>(r) * cols + c]; }

  // The letters read from (r, c) along the direction, if `letters` of them fit in the square.
  bool windowAt(const Direction &d, int r, int c, int letters, std::string &window) const {
    window.clear();
    for (int i = 0; i < letters; ++i) {
      const int row = r + i * d.rowStep, col = c + i * d.colStep;
      if (row < 0 || row >= side || col < 0 || col >= side) {
        return false;
      }
      window += at(row, col);
    }
    return true;
  }
};

// Letters that differ from cell to cell.
std::vector<std::string> distinctSquare(int side) {
  std::vector<std::string> square(side, std::string(side, ' '));
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      square[r][c] = static_cast<char>('!' + r * side + c);
    }
  }
  return square;
}

// Checks that the slots where `letters` letters fit hold their hash, and that every other
// slot, trailing columns and rows below the square included, is still zero. Returns the
// number of filled slots.
int expectFilledExactly(const Puzzle &puzzle, const Direction &d, int letters) {
  int filled = 0;
  std::string window;
  for (int r = 0; r < puzzle.rows; ++r) {
    for (int c = 0; c < puzzle.cols; ++c) {
      const bool fits = letters >= 1 && r < puzzle.side && c < puzzle.side &&
                        puzzle.windowAt(d, r, c, letters, window);
      const uint64_t expected = fits ? hash((window + '\0').c_str(), letters + 1) : 0;
      EXPECT_EQ(puzzle.slot(r, c), expected) << "slot (" << r << ", " << c << ")";
      filled += fits ? 1 : 0;
    }
  }
  return filled;
}

class FillPhaseTest : public testing::TestWithParam<Direction> {};

TEST_P(FillPhaseTest, FillsExactlyTheCellsWhereAWindowFits) {
  const Direction &d = GetParam();
  const bool diagonal = d.rowStep != 0 && d.colStep != 0;
  for (int side : {1, 2, 5, 8}) {
    for (int extraRows : {0, 1, 3}) {
      for (int letters = 0; letters <= side + 2; ++letters) {
        SCOPED_TRACE("N " + std::to_string(side) + ", rows N+" + std::to_string(extraRows) +
                     ", W " + std::to_string(letters));
        Puzzle puzzle(distinctSquare(side), extraRows);
        puzzle.setWords({});
        puzzle.run(d, letters);
        const int filled = expectFilledExactly(puzzle, d, letters);
        const int reach = side - letters + 1; // start cells per line
        const int expectedCount = letters < 1 || reach < 1 ? 0
                                  : diagonal               ? reach * reach
                                                           : side * reach;
        EXPECT_EQ(filled, expectedCount);
      }
    }
  }
}

TEST_P(FillPhaseTest, WholeSideWindowFillsOneSlotPerLine) {
  const Direction &d = GetParam();
  const int side = 4;
  Puzzle puzzle(distinctSquare(side), 1);
  puzzle.setWords({});
  puzzle.run(d, side);
  const int startRow = d.rowStep < 0 ? side - 1 : 0;
  const int startCol = d.colStep < 0 ? side - 1 : 0;
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      const bool onStartEdge =
          (d.rowStep == 0 || r == startRow) && (d.colStep == 0 || c == startCol);
      EXPECT_EQ(puzzle.slot(r, c) != 0, onStartEdge) << "(" << r << ", " << c << ")";
    }
  }
}

TEST_P(FillPhaseTest, SingleLetterWindowsHoldTheLetterValue) {
  Puzzle puzzle(distinctSquare(3));
  puzzle.setWords({});
  puzzle.run(GetParam(), 1);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(puzzle.slot(r, c), static_cast<uint64_t>(puzzle.at(r, c)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, FillPhaseTest, testing::ValuesIn(kDirections),
                         [](const testing::TestParamInfo<Direction> &info) {
                           return std::string(info.param.name);
                         });

// The square used by the match phase tests, with its words:
//   c a t s
//   a x a x
//   t a c o
//   s o c a
const std::vector<std::string> kSquare{"cats", "axax", "taco", "soca"};

TEST(MatchPhase, LastOccurrenceInRowMajorOrderWins) {
  Puzzle puzzle(kSquare);
  puzzle.setWords({"ax", "ca"});
  puzzle.run(kDirections[0], 2);                // right
  EXPECT_EQ(puzzle.found[0], (Found{1, 2, 1})); // "ax" at (1,0) and (1,2)
  EXPECT_EQ(puzzle.found[1], (Found{3, 2, 1})); // "ca" at (0,0) and (3,2)
}

TEST(MatchPhase, RecordsTheFirstLetterCellAndTheDirectionCode) {
  Puzzle puzzle(kSquare);
  puzzle.setWords({"tac", "cat", "cts"});
  puzzle.run(kDirections[1], 3); // left
  EXPECT_EQ(puzzle.found[0], (Found{0, 2, 2})) << "\"tac\" reads leftwards from (0,2)";
  EXPECT_EQ(puzzle.found[1], (Found{2, 2, 2})) << "\"cat\" reads leftwards from (2,2)";
  EXPECT_EQ(puzzle.found[2], kUnset);
  puzzle.run(kDirections[0], 3); // right: a later call overwrites the records it matches
  EXPECT_EQ(puzzle.found[0], (Found{2, 0, 1}));
  EXPECT_EQ(puzzle.found[1], (Found{0, 0, 1}));
  EXPECT_EQ(puzzle.found[2], kUnset);
}

TEST(MatchPhase, DuplicateWordsShareOneRecord) {
  Puzzle puzzle(kSquare);
  puzzle.setWords({"cat", "dog", "cat"});
  puzzle.run(kDirections[0], 3);
  EXPECT_EQ(puzzle.found[0], (Found{0, 0, 1}));
  EXPECT_EQ(puzzle.found[2], (Found{0, 0, 1}));
  EXPECT_EQ(puzzle.found[1], kUnset);
}

TEST(MatchPhase, ZeroHashNeverMatchesEvenAZeroSlot) {
  Puzzle puzzle(kSquare);
  puzzle.setWords({"", "cat"});
  ASSERT_EQ(puzzle.wordHashes[0], 0u);
  for (const Direction &d : kDirections) {
    puzzle.run(d, 3); // most slots stay zero
    EXPECT_EQ(puzzle.found[0], kUnset) << d.name;
  }
}

TEST(MatchPhase, NoWordsRecordsNothing) {
  Puzzle puzzle(kSquare);
  puzzle.setWords({});
  puzzle.run(kDirections[0], 2);
  EXPECT_NE(puzzle.slot(0, 0), 0u) << "the fill phase still runs";
}

TEST(MatchPhase, WordsOfAnotherLengthAreNotFound) {
  Puzzle puzzle(kSquare);
  puzzle.setWords({"ca", "cats"});
  puzzle.run(kDirections[0], 3);
  EXPECT_EQ(puzzle.found[0], kUnset);
  EXPECT_EQ(puzzle.found[1], kUnset);
}

TEST(MatchPhase, PalindromeIsFoundFromBothEnds) {
  Puzzle puzzle({"xlevelx", "abcdefg", "abcdefg", "abcdefg", "abcdefg", "abcdefg", "abcdefg"});
  puzzle.setWords({"level"});
  puzzle.run(kDirections[0], 5);
  EXPECT_EQ(puzzle.found[0], (Found{0, 1, 1}));
  puzzle.run(kDirections[1], 5);
  EXPECT_EQ(puzzle.found[0], (Found{0, 5, 2}));
}

TEST(MatchPhase, DownwardWordEndingOnTheBottomRowIsFoundWhateverTheRowCount) {
  for (int extraRows : {0, 1, 2}) {
    Puzzle puzzle(kSquare, extraRows);
    puzzle.setWords({"acc"}); // column 2 from (1,2) down to the bottom row
    puzzle.run(kDirections[2], 3);
    EXPECT_EQ(puzzle.found[0], (Found{1, 2, 3})) << "rows = N + " << extraRows;
  }
}

TEST(MatchPhase, CornerWordsOnTheDiagonals) {
  // Main diagonal c, x, c, a: "xca" ends in the bottom-right corner reading towards it.
  Puzzle puzzle(kSquare);
  puzzle.setWords({"xca", "acx"});
  puzzle.run(kDirections[4], 3); // top-left
  EXPECT_EQ(puzzle.found[0], (Found{1, 1, 5}));
  puzzle.run(kDirections[5], 3); // bottom-right: "acx" starts in the corner
  EXPECT_EQ(puzzle.found[1], (Found{3, 3, 6}));
}

// The match phase against the plain compare of every slot with every word, on a table filled
// by hand (a window longer than the side fills nothing), with more words than one lookup
// table holds, many equal hashes and zeros on both sides.
TEST(MatchPhase, AgreesWithComparingEverySlotWithEveryWord) {
  std::mt19937_64 random(5);
  for (int32_t numWords : {0, 1, 7, 1023, 1024, 1025, 3000}) {
    const int32_t rows = 9, cols = 11;
    std::vector<uint64_t> cellHashes(static_cast<size_t>(rows) * cols);
    for (uint64_t &slot : cellHashes) {
      slot = random() % 40; // small values: many slots and words share a hash, some are zero
    }
    std::vector<uint64_t> wordHashes(numWords);
    for (uint64_t &word : wordHashes) {
      word = random() % 50;
    }
    std::vector<Found> found(numWords, kUnset), expected(numWords, kUnset);
    checkUp(rows, cols, nullptr, numWords, 1, nullptr, cellHashes.data(), wordHashes.data(), cols,
            found.data());
    for (int32_t row = 0; row < rows; ++row) {
      for (int32_t col = 0; col < cols; ++col) {
        for (int32_t k = 0; k < numWords; ++k) {
          if (wordHashes[k] == cellHashes[row * cols + col] && wordHashes[k] != 0) {
            expected[k] = Found{row, col, 4};
          }
        }
      }
    }
    EXPECT_EQ(found, expected) << numWords << " words";
  }
}

// --- randomized comparison with a reference that compares letters --------------------------

// Where the reference finds each word along the direction: the last start cell in row-major
// order whose letters spell it, or kUnset.
std::vector<Found> referenceFind(const Puzzle &puzzle, const Direction &d, int letters) {
  std::vector<Found> records(puzzle.words.size(), kUnset);
  std::string window;
  for (int r = 0; r < puzzle.side; ++r) {
    for (int c = 0; c < puzzle.side; ++c) {
      if (!puzzle.windowAt(d, r, c, letters, window)) {
        continue;
      }
      for (size_t k = 0; k < puzzle.words.size(); ++k) {
        if (!puzzle.words[k].empty() && puzzle.words[k] == window) {
          records[k] = Found{r, c, d.dir};
        }
      }
    }
  }
  return records;
}

TEST(RandomizedSearch, MatchesTheLetterByLetterReference) {
  std::mt19937 random(20261212);
  for (int round = 0; round < 300; ++round) {
    const int side = 1 + static_cast<int>(random() % 12);
    const int alphabet = 2 + static_cast<int>(random() % 3);
    std::vector<std::string> square(side, std::string(side, 'a'));
    for (std::string &row : square) {
      for (char &letter : row) {
        letter = static_cast<char>('a' + random() % alphabet);
      }
    }
    Puzzle puzzle(square, static_cast<int32_t>(random() % 2));
    std::vector<std::string> words;
    for (int k = 0; k < 12; ++k) {
      std::string word(1 + random() % (side + 1), 'a');
      for (char &letter : word) {
        letter = static_cast<char>('a' + random() % alphabet);
      }
      words.push_back(word);
    }
    puzzle.setWords(words);
    for (const Direction &d : kDirections) {
      for (int letters = 1; letters <= side + 1; ++letters) {
        SCOPED_TRACE("round " + std::to_string(round) + " " + d.name + " W " +
                     std::to_string(letters));
        std::fill(puzzle.found.begin(), puzzle.found.end(), kUnset);
        puzzle.run(d, letters);
        expectFilledExactly(puzzle, d, letters);
        const std::vector<Found> expected = referenceFind(puzzle, d, letters);
        for (size_t k = 0; k < words.size(); ++k) {
          ASSERT_EQ(puzzle.found[k], expected[k]) << "word " << words[k];
        }
      }
    }
  }
}

} // namespace
