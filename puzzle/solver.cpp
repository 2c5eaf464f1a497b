// The puzzle solver: drives the eight searches of the grid module under its calling contract
// and keeps only the matches whose letters check out.
#include "solver.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

std::string lowerCase(std::string text) {
  for (char &c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

bool allLetters(const std::string &word) {
  return std::all_of(word.begin(), word.end(),
                     [](unsigned char c) { return std::isalpha(c) != 0; });
}

// The tables the searches share, laid out as the module's calling contract wants them: the
// N x N letters in rows of N + 2 bytes, and one hash slot per byte of the grid.
struct Tables {
  explicit Tables(const std::vector<std::string> &letters)
      : side(static_cast<int32_t>(letters.size())), cols(side + 2),
        grid(static_cast<size_t>(side) * cols, '\0'), cellHashes(grid.size(), 0) {
    for (int32_t r = 0; r < side; ++r) {
      std::copy(letters[r].begin(), letters[r].end(), grid.begin() + int64_t{r} * cols);
    }
  }
  int32_t side, cols;
  std::vector<char> grid;
  std::vector<uint64_t> cellHashes;
};

// Runs the eight searches for the words of one length (given by their indexes in `words`)
// and appends each checked match to the word's results.
void searchLength(Tables &tables, const std::vector<std::string> &letters,
                  const std::vector<std::string> &words, const std::vector<size_t> &indexes,
                  int32_t length, std::vector<std::vector<Found>> *results) {
  static WordSearch *const kSearches[] = {checkRight,      checkLeft,    checkDown,
                                          checkUp,         checkTopLeft, checkBottomRight,
                                          checkBottomLeft, checkTopRight};
  const int32_t count = static_cast<int32_t>(indexes.size());
  const int32_t wordSize = length + 1;
  std::vector<char> wordTable(static_cast<size_t>(count) * wordSize, '\0');
  std::vector<uint64_t> wordHashes(count);
  for (int32_t k = 0; k < count; ++k) {
    std::copy(words[indexes[k]].begin(), words[indexes[k]].end(),
              &wordTable[static_cast<size_t>(k) * wordSize]);
    wordHashes[k] = hash(&wordTable[static_cast<size_t>(k) * wordSize], wordSize);
  }
  std::vector<Found> found(count);
  for (WordSearch *search : kSearches) {
    std::fill(tables.cellHashes.begin(), tables.cellHashes.end(), 0);
    std::fill(found.begin(), found.end(), Found{-1, -1, 0});
    search(tables.side, tables.cols, tables.grid.data(), count, wordSize, wordTable.data(),
           tables.cellHashes.data(), wordHashes.data(), wordSize, found.data());
    for (int32_t k = 0; k < count; ++k) {
      std::vector<Found> &places = (*results)[indexes[k]];
      const bool repeatsOneLetter = length == 1 && !places.empty();
      if (found[k].dir != 0 && !repeatsOneLetter &&
          occursAt(letters, words[indexes[k]], found[k])) {
        places.push_back(found[k]);
      }
    }
  }
}

} // namespace

GridStep directionStep(int32_t dir) {
  static constexpr GridStep kSteps[] = {{0, 1}, {0, -1},  {1, 0},  {-1, 0},
                                        {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
  return kSteps[dir - 1];
}

const char *directionName(int32_t dir) {
  static const char *const kNames[] = {"right",      "left",    "down",     "up",
                                       "down-right", "up-left", "up-right", "down-left"};
  return dir >= 1 && dir <= 8 ? kNames[dir - 1] : "unknown";
}

bool occursAt(const std::vector<std::string> &letters, const std::string &word,
              const Found &record) {
  if (record.dir < 1 || record.dir > 8 || word.empty()) {
    return false;
  }
  const GridStep step = directionStep(record.dir);
  const int64_t side = static_cast<int64_t>(letters.size());
  for (size_t i = 0; i < word.size(); ++i) {
    const int64_t row = record.row + static_cast<int64_t>(i) * step.rows;
    const int64_t col = record.col + static_cast<int64_t>(i) * step.cols;
    if (row < 0 || row >= side || col < 0 || col >= side || letters[row][col] != word[i]) {
      return false;
    }
  }
  return true;
}

std::vector<std::vector<Found>> solvePuzzle(const Puzzle &puzzle) {
  std::vector<std::string> letters;
  for (const std::string &row : puzzle.rows) {
    letters.push_back(lowerCase(row));
  }
  std::vector<std::string> words;
  std::map<int32_t, std::vector<size_t>> byLength; // only words that can fit in the grid
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    words.push_back(lowerCase(puzzle.words[k]));
    if (allLetters(words[k]) && words[k].size() <= letters.size()) {
      byLength[static_cast<int32_t>(words[k].size())].push_back(k);
    }
  }
  Tables tables(letters);
  std::vector<std::vector<Found>> results(puzzle.words.size());
  for (const auto &[length, indexes] : byLength) {
    searchLength(tables, letters, words, indexes, length, &results);
  }
  return results;
}
