// The puzzle maker. Words that lie inside other listed words are not placed themselves: the
// word around them brings them. The others are placed longest first, each at a place drawn
// at random among those where it fits (crossing agreeing letters); the empty cells are then
// filled, in reading order, with letters drawn among those that complete no listed word.
// The solver then proves that every word occurs exactly once; a try that fails that proof or
// finds no place for a word is thrown away, and after a bounded number of tries the maker
// gives up.
#include "maker.h"

#include "random_draws.h"
#include "solver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

namespace {

constexpr int kTriesPerSide = 100;
constexpr int kLargerSidesTried = 4; // when the side is the maker's own choice
constexpr int kLargestSide = static_cast<int>(kMaxSide);
constexpr char kEmpty = '\0';

std::string upperCase(std::string text) {
  for (char &c : text) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

std::string reversed(const std::string &text) { return {text.rbegin(), text.rend()}; }

// The number of places inside outer where inner reads, either way; a palindrome read both ways
// is one place.
int placesInside(const std::string &inner, const std::string &outer) {
  const std::string backwards = reversed(inner);
  int count = 0;
  for (size_t at = 0; at + inner.size() <= outer.size(); ++at) {
    const bool forwards = outer.compare(at, inner.size(), inner) == 0;
    const bool other = backwards != inner && outer.compare(at, inner.size(), backwards) == 0;
    count += (forwards ? 1 : 0) + (other ? 1 : 0);
  }
  return count;
}

// The words of the list in upper case, with what the maker needs to know of each.
struct Words {
  std::vector<std::string> given; // as listed, for messages
  std::vector<std::string> text;
  std::vector<long> line;
  std::vector<bool> placed; // false: brought by the listed word it lies inside
};

bool failWord(const std::string &name, long line, const std::string &what, std::string *error) {
  *error = name + ":" + std::to_string(line) + ": " + what;
  return false;
}

bool rejectDuplicates(const Words &words, const std::string &name, std::string *error) {
  for (size_t k = 0; k < words.text.size(); ++k) {
    for (size_t j = 0; j < k; ++j) {
      if (words.text[j] == words.text[k]) {
        return failWord(name, words.line[k],
                        "'" + words.given[k] + "' is listed twice (first on line " +
                            std::to_string(words.line[j]) + ")",
                        error);
      }
    }
  }
  return true;
}

// True when inner lies inside outer and is brought by it: shorter, or a reading of the same
// length (its reverse) listed later.
bool liesInside(const Words &words, size_t inner, size_t outer) {
  const std::string &a = words.text[inner], &b = words.text[outer];
  return inner != outer && (a.size() < b.size() || (a.size() == b.size() && inner > outer)) &&
         placesInside(a, b) > 0;
}

// Decides which words are placed. A word inside others is brought by the placed words around
// it, and must lie inside them exactly once, or it would occur more than once.
bool choosePlacedWords(Words *words, const std::string &name, std::string *error) {
  const size_t count = words->text.size();
  words->placed.assign(count, true);
  for (size_t k = 0; k < count; ++k) {
    for (size_t j = 0; j < count && words->placed[k]; ++j) {
      words->placed[k] = !liesInside(*words, k, j);
    }
  }
  for (size_t k = 0; k < count; ++k) {
    if (words->placed[k]) {
      continue;
    }
    int places = 0;
    std::string around;
    for (size_t j = 0; j < count; ++j) {
      const int inside = words->placed[j] ? placesInside(words->text[k], words->text[j]) : 0;
      places += inside;
      around += inside > 0 ? (around.empty() ? "'" : ", '") + words->given[j] + "'" : "";
    }
    if (places > 1) {
      return failWord(name, words->line[k],
                      "'" + words->given[k] + "' lies more than once inside " + around +
                          ", so it cannot occur exactly once",
                      error);
    }
  }
  return true;
}

bool checkLengths(const Words &words, int side, const std::string &name, std::string *error) {
  for (size_t k = 0; k < words.text.size(); ++k) {
    if (words.text[k].size() > static_cast<size_t>(side)) {
      return failWord(name, words.line[k],
                      "'" + words.given[k] + "' has " + std::to_string(words.text[k].size()) +
                          " letters, more than the side of " + std::to_string(side),
                      error);
    }
  }
  return true;
}

// The smallest side that fits the placed words comfortably: their letters fill at most half
// of the grid, and the longest fits in a row.
int defaultSide(const Words &words) {
  size_t letters = 0, longest = 0;
  for (size_t k = 0; k < words.text.size(); ++k) {
    letters += words.placed[k] ? words.text[k].size() : 0;
    longest = std::max(longest, words.text[k].size());
  }
  const auto roomy = static_cast<size_t>(std::ceil(std::sqrt(2.0 * static_cast<double>(letters))));
  return static_cast<int>(std::min(std::max(longest, roomy), kMaxSide));
}

std::vector<int32_t> placementDirections(Placement placement) {
  switch (placement) {
  case Placement::kStraight:
    return {1, 3};
  case Placement::kForward:
    return {1, 3, 5, 7};
  case Placement::kAll:
    break;
  }
  return {1, 2, 3, 4, 5, 6, 7, 8};
}

// A grid being made: side x side cells, kEmpty where no letter is yet.
class Grid {
public:
  explicit Grid(int side) : side_(side), cells_(static_cast<size_t>(side) * side, kEmpty) {}

  int side() const { return side_; }
  char at(int row, int col) const { return cells_[static_cast<size_t>(row) * side_ + col]; }
  void set(int row, int col, char letter) {
    cells_[static_cast<size_t>(row) * side_ + col] = letter;
  }
  bool inside(int row, int col) const { return row >= 0 && row < side_ && col >= 0 && col < side_; }

  // True when word can be written from (row, col) in direction dir: inside the grid, and
  // every cell empty or holding the word's letter already.
  bool fits(const std::string &word, int row, int col, int32_t dir) const {
    const GridStep step = directionStep(dir);
    const int last = static_cast<int>(word.size()) - 1;
    if (!inside(row, col) || !inside(row + last * step.rows, col + last * step.cols)) {
      return false;
    }
    for (int i = 0; i <= last; ++i) {
      const char cell = at(row + i * step.rows, col + i * step.cols);
      if (cell != kEmpty && cell != word[i]) {
        return false;
      }
    }
    return true;
  }

  void write(const std::string &word, const Found &place) {
    const GridStep step = directionStep(place.dir);
    for (size_t i = 0; i < word.size(); ++i) {
      set(place.row + static_cast<int>(i) * step.rows, place.col + static_cast<int>(i) * step.cols,
          word[i]);
    }
  }

  std::vector<std::string> rows() const {
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(side_));
    for (int r = 0; r < side_; ++r) {
      rows.push_back(cells_.substr(static_cast<size_t>(r) * side_, side_));
    }
    return rows;
  }

private:
  int side_;
  std::string cells_;
};

// Places word at a place drawn among all where it fits; false when it fits nowhere.
bool placeWord(const std::string &word, const std::vector<int32_t> &directions, Grid *grid,
               RandomDraws *random) {
  std::vector<Found> places;
  for (int r = 0; r < grid->side(); ++r) {
    for (int c = 0; c < grid->side(); ++c) {
      for (int32_t dir : directions) {
        if (grid->fits(word, r, c, dir)) {
          places.push_back(Found{r, c, dir});
        }
      }
    }
  }
  if (places.empty()) {
    return false;
  }
  grid->write(word, places[random->below(places.size())]);
  return true;
}

// Where each letter stands in the listed words: for 'A' + n, the (word, index) pairs.
using LetterUses = std::vector<std::vector<std::pair<const std::string *, int>>>;

LetterUses letterUses(const Words &words) {
  LetterUses uses(26);
  for (const std::string &word : words.text) {
    for (size_t i = 0; i < word.size(); ++i) {
      uses[word[i] - 'A'].emplace_back(&word, static_cast<int>(i));
    }
  }
  return uses;
}

// True when word, with its letter i at (row, col), lies inside the grid in direction dir with
// every other cell already holding its letter.
bool completedThrough(const Grid &grid, const std::string &word, int i, int row, int col,
                      int32_t dir) {
  const GridStep step = directionStep(dir);
  const int startRow = row - i * step.rows, startCol = col - i * step.cols;
  const int last = static_cast<int>(word.size()) - 1;
  if (!grid.inside(startRow, startCol) ||
      !grid.inside(startRow + last * step.rows, startCol + last * step.cols)) {
    return false;
  }
  for (int j = 0; j <= last; ++j) {
    if (j != i && grid.at(startRow + j * step.rows, startCol + j * step.cols) != word[j]) {
      return false;
    }
  }
  return true;
}

// True when letter at (row, col) would complete a reading of some listed word through that
// cell.
bool completesAWord(const Grid &grid, const LetterUses &uses, int row, int col, char letter) {
  for (const auto &[word, i] : uses[letter - 'A']) {
    for (int32_t dir = 1; dir <= 8; ++dir) {
      if (completedThrough(grid, *word, i, row, col, dir)) {
        return true;
      }
    }
  }
  return false;
}

// Fills every empty cell with a letter drawn among those that complete no listed word;
// false when a cell has no such letter.
bool fillGrid(const LetterUses &uses, Grid *grid, RandomDraws *random) {
  std::vector<char> alphabet(26);
  std::iota(alphabet.begin(), alphabet.end(), 'A');
  for (int r = 0; r < grid->side(); ++r) {
    for (int c = 0; c < grid->side(); ++c) {
      if (grid->at(r, c) != kEmpty) {
        continue;
      }
      random->shuffle(&alphabet);
      const auto letter = std::find_if(alphabet.begin(), alphabet.end(), [&](char candidate) {
        return !completesAWord(*grid, uses, r, c, candidate);
      });
      if (letter == alphabet.end()) {
        return false;
      }
      grid->set(r, c, *letter);
    }
  }
  return true;
}

// True when the solver finds every word exactly once (a palindrome's two readings of the
// same cells count as one).
bool everyWordOnce(const Puzzle &puzzle) {
  const WordPlaces results = solvePuzzle(puzzle);
  for (size_t k = 0; k < results.size(); ++k) {
    const std::vector<Found> &places = results[k];
    const bool once =
        places.size() == 1 ||
        (places.size() == 2 && reversedPlace(places[0], puzzle.words[k].size()) == places[1]);
    if (!once) {
      return false;
    }
  }
  return true;
}

// What every try works from: the words to place, longest first (in list order among equals),
// the directions they may take, and where each letter stands in the listed words.
struct Plan {
  std::vector<std::string> placed;
  std::vector<int32_t> directions;
  LetterUses uses;
};

Plan makePlan(const Words &words, Placement placement) {
  Plan plan{{}, placementDirections(placement), letterUses(words)};
  for (size_t k = 0; k < words.text.size(); ++k) {
    if (words.placed[k]) {
      plan.placed.push_back(words.text[k]);
    }
  }
  std::stable_sort(plan.placed.begin(), plan.placed.end(),
                   [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
  return plan;
}

// One try at a puzzle of the given side: true and *puzzle set when it worked.
bool tryToMake(const Plan &plan, const std::vector<std::string> &given, int side,
               RandomDraws *random, Puzzle *puzzle) {
  Grid grid(side);
  for (const std::string &word : plan.placed) {
    if (!placeWord(word, plan.directions, &grid, random)) {
      return false;
    }
  }
  if (!fillGrid(plan.uses, &grid, random)) {
    return false;
  }
  Puzzle made{grid.rows(), given};
  if (!everyWordOnce(made)) {
    return false;
  }
  *puzzle = std::move(made);
  return true;
}

} // namespace

bool makePuzzle(const WordList &list, const std::string &name, const MakeOptions &options,
                Puzzle *puzzle, std::string *error) {
  if (list.words.empty()) {
    *error = name + ": no words to place";
    return false;
  }
  Words words;
  words.given = list.words;
  for (const std::string &word : list.words) {
    words.text.push_back(upperCase(word));
  }
  words.line = list.lines;
  if (!rejectDuplicates(words, name, error) || !choosePlacedWords(&words, name, error)) {
    return false;
  }
  const int firstSide = options.side > 0 ? options.side : defaultSide(words);
  if (!checkLengths(words, firstSide, name, error)) {
    return false;
  }
  const int lastSide =
      options.side > 0 ? firstSide : std::min(firstSide + kLargerSidesTried, kLargestSide);
  const Plan plan = makePlan(words, options.placement);
  RandomDraws random(options.seed);
  for (int side = firstSide; side <= lastSide; ++side) {
    for (int attempt = 0; attempt < kTriesPerSide; ++attempt) {
      if (tryToMake(plan, list.words, side, &random, puzzle)) {
        return true;
      }
    }
  }
  *error = "no placement found that shows every word exactly once, after " +
           std::to_string(kTriesPerSide * (lastSide - firstSide + 1)) + " tries on a side of " +
           std::to_string(lastSide) + "; try a larger side, such as --side " +
           std::to_string(std::min(lastSide + 5, kLargestSide));
  return false;
}
