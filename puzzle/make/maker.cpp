// The puzzle maker. Words that lie inside other listed words are not placed themselves: the
// word around them brings them. The others are placed longest first, each at a place drawn
// at random among those where it fits (crossing agreeing letters); the empty cells are then
// filled, in reading order, with letters drawn among those that complete no listed word.
// The solver then proves that every word occurs exactly once; a try that fails that proof or
// finds no place for a word is thrown away, and after a bounded number of tries the maker
// gives up.
#include "labkit/wordsearch.h"
#include "random_draws.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

namespace labkit::wordsearch {

namespace {

constexpr int kTriesPerSide = 100;
constexpr int kLargerSidesTried = 4; // when the side is the maker's own choice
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

// A listed word in upper case, with what the maker needs to know of it.
struct ListedWord {
  const Word *given; // as listed, for messages
  std::string text;
  bool placed = true; // false: brought by the listed word it lies inside
};

Error wordError(const std::string &name, const ListedWord &word, const std::string &what) {
  return {name + ":" + std::to_string(word.given->line) + ": " + what};
}

std::string quoted(const ListedWord &word) { return "'" + word.given->text + "'"; }

std::optional<Error> rejectDuplicates(const std::vector<ListedWord> &words,
                                      const std::string &name) {
  for (size_t k = 0; k < words.size(); ++k) {
    for (size_t j = 0; j < k; ++j) {
      if (words[j].text == words[k].text) {
        return wordError(name, words[k],
                         quoted(words[k]) + " is listed twice (first on line " +
                             std::to_string(words[j].given->line) + ")");
      }
    }
  }
  return std::nullopt;
}

// True when inner lies inside outer and is brought by it: shorter, or a reading of the same
// length (its reverse) listed later.
bool liesInside(const std::vector<ListedWord> &words, size_t inner, size_t outer) {
  const std::string &a = words[inner].text, &b = words[outer].text;
  return inner != outer && (a.size() < b.size() || (a.size() == b.size() && inner > outer)) &&
         placesInside(a, b) > 0;
}

// Decides which words are placed. A word inside others is brought by the placed words around
// it, and must lie inside them exactly once, or it would occur more than once.
std::optional<Error> choosePlacedWords(std::vector<ListedWord> *words, const std::string &name) {
  for (size_t k = 0; k < words->size(); ++k) {
    for (size_t j = 0; j < words->size() && (*words)[k].placed; ++j) {
      (*words)[k].placed = !liesInside(*words, k, j);
    }
  }
  for (const ListedWord &inner : *words) {
    if (inner.placed) {
      continue;
    }
    int places = 0;
    std::string around;
    for (const ListedWord &outer : *words) {
      const int inside = outer.placed ? placesInside(inner.text, outer.text) : 0;
      places += inside;
      around += inside > 0 ? (around.empty() ? "" : ", ") + quoted(outer) : "";
    }
    if (places > 1) {
      return wordError(name, inner,
                       quoted(inner) + " lies more than once inside " + around +
                           ", so it cannot occur exactly once");
    }
  }
  return std::nullopt;
}

std::optional<Error> checkLengths(const std::vector<ListedWord> &words, int side,
                                  const std::string &name) {
  for (const ListedWord &word : words) {
    if (word.text.size() > static_cast<size_t>(side)) {
      return wordError(name, word,
                       quoted(word) + " has " + std::to_string(word.text.size()) +
                           " letters, more than the side of " + std::to_string(side));
    }
  }
  return std::nullopt;
}

// The smallest side that fits the placed words comfortably: their letters fill at most half
// of the grid, and the longest fits in a row.
int defaultSide(const std::vector<ListedWord> &words) {
  size_t letters = 0, longest = 0;
  for (const ListedWord &word : words) {
    letters += word.placed ? word.text.size() : 0;
    longest = std::max(longest, word.text.size());
  }
  const auto roomy = static_cast<size_t>(std::ceil(std::sqrt(2.0 * static_cast<double>(letters))));
  return static_cast<int>(std::min(std::max(longest, roomy), static_cast<size_t>(kMaxSide)));
}

// A grid being made: side x side cells, kEmpty where no letter is yet.
class Draft {
public:
  explicit Draft(int side) : side_(side), cells_(static_cast<size_t>(side) * side, kEmpty) {}

  int side() const { return side_; }
  char at(Cell cell) const { return cells_[index(cell)]; }
  void set(Cell cell, char letter) { cells_[index(cell)] = letter; }
  bool inside(Cell cell) const {
    return cell.row >= 0 && cell.row < side_ && cell.column >= 0 && cell.column < side_;
  }

  // True when word can be written at place: inside the grid, and every cell empty or holding
  // the word's letter already.
  bool fits(const std::string &word, const Place &place) const {
    const int last = static_cast<int>(word.size()) - 1;
    if (!inside(place.start()) || !inside(place.letter(last))) {
      return false;
    }
    for (int i = 0; i <= last; ++i) {
      const char cell = at(place.letter(i));
      if (cell != kEmpty && cell != word[static_cast<size_t>(i)]) {
        return false;
      }
    }
    return true;
  }

  void write(const std::string &word, const Place &place) {
    for (size_t i = 0; i < word.size(); ++i) {
      set(place.letter(static_cast<int>(i)), word[i]);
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
  size_t index(Cell cell) const {
    return static_cast<size_t>(cell.row) * static_cast<size_t>(side_) +
           static_cast<size_t>(cell.column);
  }

  int side_;
  std::string cells_;
};

// Places word at a place drawn among all where it fits; false when it fits nowhere.
bool placeWord(const std::string &word, std::span<const Direction> directions, Draft *draft,
               RandomDraws *random) {
  std::vector<Place> places;
  for (int r = 0; r < draft->side(); ++r) {
    for (int c = 0; c < draft->side(); ++c) {
      for (Direction direction : directions) {
        if (draft->fits(word, Place{r, c, direction})) {
          places.push_back(Place{r, c, direction});
        }
      }
    }
  }
  if (places.empty()) {
    return false;
  }
  draft->write(word, places[random->below(places.size())]);
  return true;
}

// Where each letter stands in the listed words: for 'A' + n, the (word, index) pairs.
using LetterUses = std::vector<std::vector<std::pair<const std::string *, int>>>;

LetterUses letterUses(const std::vector<ListedWord> &words) {
  LetterUses uses(26);
  for (const ListedWord &word : words) {
    for (size_t i = 0; i < word.text.size(); ++i) {
      uses[static_cast<size_t>(word.text[i] - 'A')].emplace_back(&word.text, static_cast<int>(i));
    }
  }
  return uses;
}

// True when word, with its letter i at cell, lies inside the draft in direction with every
// other cell already holding its letter.
bool completedThrough(const Draft &draft, const std::string &word, int i, Cell cell,
                      Direction direction) {
  const Cell start = cellAfter(cell, direction, -i);
  const Place place{start.row, start.column, direction};
  const int last = static_cast<int>(word.size()) - 1;
  if (!draft.inside(start) || !draft.inside(place.letter(last))) {
    return false;
  }
  for (int j = 0; j <= last; ++j) {
    if (j != i && draft.at(place.letter(j)) != word[static_cast<size_t>(j)]) {
      return false;
    }
  }
  return true;
}

// True when letter at cell would complete a reading of some listed word through that cell.
bool completesAWord(const Draft &draft, const LetterUses &uses, Cell cell, char letter) {
  for (const auto &[word, i] : uses[static_cast<size_t>(letter - 'A')]) {
    for (Direction direction : kAllDirections) {
      if (completedThrough(draft, *word, i, cell, direction)) {
        return true;
      }
    }
  }
  return false;
}

// Fills every empty cell with a letter drawn among those that complete no listed word;
// false when a cell has no such letter.
bool fillDraft(const LetterUses &uses, Draft *draft, RandomDraws *random) {
  std::vector<char> alphabet(26);
  std::iota(alphabet.begin(), alphabet.end(), 'A');
  for (int r = 0; r < draft->side(); ++r) {
    for (int c = 0; c < draft->side(); ++c) {
      if (draft->at({r, c}) != kEmpty) {
        continue;
      }
      random->shuffle(&alphabet);
      const auto letter = std::find_if(alphabet.begin(), alphabet.end(), [&](char candidate) {
        return !completesAWord(*draft, uses, {r, c}, candidate);
      });
      if (letter == alphabet.end()) {
        return false;
      }
      draft->set({r, c}, *letter);
    }
  }
  return true;
}

// True when the solver finds every word exactly once (a palindrome's two readings of the
// same cells count as one).
bool everyWordOnce(const Puzzle &puzzle) {
  const Solution solution = solve(puzzle);
  return std::all_of(solution.begin(), solution.end(), [](const Answer &answer) {
    const std::vector<Place> &places = answer.places;
    return places.size() == 1 ||
           (places.size() == 2 && reversed(places[0], answer.word.text.size()) == places[1]);
  });
}

// What every try works from: the words to place, longest first (in list order among equals),
// the directions they may take, and where each letter stands in the listed words.
struct Plan {
  std::vector<std::string> placed;
  std::span<const Direction> directions;
  LetterUses uses;
};

Plan makePlan(const std::vector<ListedWord> &words, const DirectionSet &directions) {
  Plan plan{{}, directions.directions, letterUses(words)};
  for (const ListedWord &word : words) {
    if (word.placed) {
      plan.placed.push_back(word.text);
    }
  }
  std::stable_sort(plan.placed.begin(), plan.placed.end(),
                   [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
  return plan;
}

// One try at a puzzle of the given side: the puzzle when it worked.
std::optional<Puzzle> tryToMake(const Plan &plan, const WordList &given, int side,
                                RandomDraws *random) {
  Draft draft(side);
  for (const std::string &word : plan.placed) {
    if (!placeWord(word, plan.directions, &draft, random)) {
      return std::nullopt;
    }
  }
  if (!fillDraft(plan.uses, &draft, random)) {
    return std::nullopt;
  }
  Puzzle made{Grid::ofRows(draft.rows()), given};
  if (!everyWordOnce(made)) {
    return std::nullopt;
  }
  return made;
}

// The words to make a puzzle of, checked, with those that others bring marked.
Result<std::vector<ListedWord>> listedWords(const WordList &list, const std::string &name) {
  if (list.empty()) {
    return Error{name + ": no words to place"};
  }
  std::vector<ListedWord> words;
  for (const Word &word : list) {
    if (const std::string stray = firstNonLetter(word.text); !stray.empty() || word.text.empty()) {
      return Error{name + ":" + std::to_string(word.line) + ": " +
                   (word.text.empty() ? "an empty word" : stray + " in a word is not a letter")};
    }
    words.push_back(ListedWord{&word, upperCase(word.text)});
  }
  if (auto error = rejectDuplicates(words, name)) {
    return *error;
  }
  if (auto error = choosePlacedWords(&words, name)) {
    return *error;
  }
  return words;
}

} // namespace

Result<Puzzle> makePuzzle(const WordList &list, const MakeOptions &options,
                          const std::string &name) {
  if (options.side < 0 || options.side > kMaxSide || options.directions.directions.empty()) {
    return Error{"the side must be from 1 to " + std::to_string(kMaxSide) +
                 " (or 0 for the maker's choice), with at least one direction"};
  }
  Result<std::vector<ListedWord>> words = listedWords(list, name);
  if (!words) {
    return words.error();
  }
  const int firstSide = options.side > 0 ? options.side : defaultSide(*words);
  if (auto error = checkLengths(*words, firstSide, name)) {
    return *error;
  }
  const int lastSide =
      options.side > 0 ? firstSide : std::min(firstSide + kLargerSidesTried, kMaxSide);
  const Plan plan = makePlan(*words, options.directions);
  RandomDraws random(options.seed);
  for (int side = firstSide; side <= lastSide; ++side) {
    for (int attempt = 0; attempt < kTriesPerSide; ++attempt) {
      if (std::optional<Puzzle> puzzle = tryToMake(plan, list, side, &random)) {
        return std::move(*puzzle);
      }
    }
  }
  return Error{"no placement found that shows every word exactly once, after " +
               std::to_string(kTriesPerSide * (lastSide - firstSide + 1)) + " tries on a side of " +
               std::to_string(lastSide) + "; try a larger side, such as --side " +
               std::to_string(std::min(lastSide + 5, kMaxSide))};
}

} // namespace labkit::wordsearch
