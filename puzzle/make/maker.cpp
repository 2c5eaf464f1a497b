// The puzzle maker. Words that lie inside other listed words are not placed themselves: the
// word around them brings them. The others are placed longest first, each at a place drawn
// at random where it fits (crossing agreeing letters) and where its new letters complete no
// other reading of a listed word; the empty cells are then filled, in reading order, with
// letters drawn among those that complete no listed word. So every word reads exactly once
// by construction, and the solver then proves it. A try that finds no place for a word is
// thrown away, and after a bounded number of tries the maker gives up.
//
// Places are drawn, not listed: a few random places that fit are tried first, and only when
// those fail (a crowded grid) are all the places where the word fits listed. So placing costs
// about the same on any side.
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
constexpr int kSampledPlaces = 64;   // random places tried before all are listed
constexpr char kEmpty = '\0';
constexpr int kAlphabetSize = 26;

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

  Grid grid() const { return Grid::ofLetters(side_, side_, cells_); }

private:
  size_t index(Cell cell) const {
    return static_cast<size_t>(cell.row) * static_cast<size_t>(side_) +
           static_cast<size_t>(cell.column);
  }

  int side_;
  std::string cells_;
};

// Where each letter stands in the listed words: for 'A' + n, the (word, index) pairs.
using LetterUses = std::vector<std::vector<std::pair<const std::string *, int>>>;

LetterUses letterUses(const std::vector<ListedWord> &words) {
  LetterUses uses(kAlphabetSize);
  for (const ListedWord &word : words) {
    for (size_t i = 0; i < word.text.size(); ++i) {
      uses[static_cast<size_t>(word.text[i] - 'A')].emplace_back(&word.text, static_cast<int>(i));
    }
  }
  return uses;
}

// The place where word, with its letter i at cell, reads in direction.
Place placeThrough(Cell cell, int i, Direction direction) {
  const Cell start = cellAfter(cell, direction, -i);
  return {start.row, start.column, direction};
}

// True when word reads at place, every cell but `except` (a letter index, or -1) already
// holding its letter.
bool readsAt(const Draft &draft, const std::string &word, const Place &place, int except = -1) {
  const int last = static_cast<int>(word.size()) - 1;
  if (!draft.inside(place.start()) || !draft.inside(place.letter(last))) {
    return false;
  }
  for (int j = 0; j <= last; ++j) {
    if (j != except && draft.at(place.letter(j)) != word[static_cast<size_t>(j)]) {
      return false;
    }
  }
  return true;
}

// The letter at cell, or kEmpty outside the draft.
char letterAt(const Draft &draft, Cell cell) {
  return draft.inside(cell) ? draft.at(cell) : kEmpty;
}

// True when letter at cell would complete a reading of some listed word through that cell.
// A reading must agree with the letters beside the cell first, which turns most away at
// once.
bool completesAWord(const Draft &draft, const LetterUses &uses, Cell cell, char letter) {
  const auto &usesOfLetter = uses[static_cast<size_t>(letter - 'A')];
  if (usesOfLetter.empty()) {
    return false;
  }
  for (Direction direction : kAllDirections) {
    const char after = letterAt(draft, cellAfter(cell, direction));
    const char before = letterAt(draft, cellAfter(cell, direction, -1));
    for (const auto &[word, i] : usesOfLetter) {
      const auto index = static_cast<size_t>(i);
      if ((index + 1 < word->size() && (*word)[index + 1] != after) ||
          (index > 0 && (*word)[index - 1] != before)) {
        continue;
      }
      if (readsAt(draft, *word, placeThrough(cell, i, direction), i)) {
        return true;
      }
    }
  }
  return false;
}

// True when the cells of `inner` (length innerLength) all lie on the segment of `outer`
// (length outerLength), along the same line either way (a one-letter reading in any
// direction): a reading that outer brings.
bool liesAlong(const Place &inner, size_t innerLength, const Place &outer, size_t outerLength) {
  const bool sameLine =
      inner.direction == outer.direction || inner.direction == opposite(outer.direction);
  if (!sameLine && innerLength > 1) {
    return false;
  }
  const auto onSegment = [&](Cell cell) {
    for (size_t j = 0; j < outerLength; ++j) {
      if (outer.letter(static_cast<int>(j)) == cell) {
        return true;
      }
    }
    return false;
  };
  return onSegment(inner.start()) && onSegment(inner.letter(static_cast<int>(innerLength) - 1));
}

// True when some listed word reads through one of the cells that writing word at place
// filled, anywhere but along the word itself: a reading the list did not ask for.
bool strayReadingThrough(const Draft &draft, const LetterUses &uses, const std::string &word,
                         const Place &place, const std::vector<Cell> &filled) {
  for (const Cell &cell : filled) {
    for (const auto &[other, i] : uses[static_cast<size_t>(draft.at(cell) - 'A')]) {
      for (Direction direction : kAllDirections) {
        const Place reading = placeThrough(cell, i, direction);
        if (readsAt(draft, *other, reading) &&
            !liesAlong(reading, other->size(), place, word.size())) {
          return true;
        }
      }
    }
  }
  return false;
}

// Writes word at place if it fits and brings no stray reading; true when it was written.
bool writeIfClean(const std::string &word, const Place &place, const LetterUses &uses,
                  Draft *draft) {
  if (!draft->fits(word, place)) {
    return false;
  }
  std::vector<Cell> filled;
  for (size_t i = 0; i < word.size(); ++i) {
    const Cell cell = place.letter(static_cast<int>(i));
    if (draft->at(cell) == kEmpty) {
      draft->set(cell, word[i]);
      filled.push_back(cell);
    }
  }
  if (strayReadingThrough(*draft, uses, word, place, filled)) {
    for (const Cell &cell : filled) {
      draft->set(cell, kEmpty);
    }
    return false;
  }
  return true;
}

// A place drawn at random among those where word stays inside the draft.
Place randomPlace(const std::string &word, std::span<const Direction> directions,
                  const Draft &draft, RandomDraws *random) {
  const Direction direction = directions[random->below(directions.size())];
  const Step step = stepOf(direction);
  const auto length = static_cast<int>(word.size());
  const Span rows = fittingStarts(step.rows, length, draft.side());
  const Span columns = fittingStarts(step.columns, length, draft.side());
  const auto row =
      rows.begin + static_cast<int>(random->below(static_cast<uint64_t>(rows.end - rows.begin)));
  const auto column =
      columns.begin +
      static_cast<int>(random->below(static_cast<uint64_t>(columns.end - columns.begin)));
  return {row, column, direction};
}

// Places word at a random place where it fits cleanly: a few random places first, then, if
// none of those would do, a draw among all places where it fits. False when none will do.
bool placeWord(const std::string &word, std::span<const Direction> directions,
               const LetterUses &uses, Draft *draft, RandomDraws *random) {
  for (int k = 0; k < kSampledPlaces; ++k) {
    if (writeIfClean(word, randomPlace(word, directions, *draft, random), uses, draft)) {
      return true;
    }
  }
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
  while (!places.empty()) {
    const size_t drawn = random->below(places.size());
    if (writeIfClean(word, places[drawn], uses, draft)) {
      return true;
    }
    places[drawn] = places.back();
    places.pop_back();
  }
  return false;
}

// A letter drawn among those that complete no listed word at cell, each equally likely: one
// drawn letter, and only when it will not do, the first that will in a shuffled alphabet.
std::optional<char> fillLetter(const Draft &draft, const LetterUses &uses, Cell cell,
                               std::vector<char> *alphabet, RandomDraws *random) {
  const auto drawn = static_cast<char>('A' + random->below(kAlphabetSize));
  if (!completesAWord(draft, uses, cell, drawn)) {
    return drawn;
  }
  random->shuffle(alphabet);
  const auto letter = std::find_if(alphabet->begin(), alphabet->end(), [&](char candidate) {
    return !completesAWord(draft, uses, cell, candidate);
  });
  return letter == alphabet->end() ? std::nullopt : std::optional<char>(*letter);
}

// Fills every empty cell with a letter drawn among those that complete no listed word;
// false when a cell has no such letter.
bool fillDraft(const LetterUses &uses, Draft *draft, RandomDraws *random) {
  std::vector<char> alphabet(kAlphabetSize);
  std::iota(alphabet.begin(), alphabet.end(), 'A');
  for (int r = 0; r < draft->side(); ++r) {
    for (int c = 0; c < draft->side(); ++c) {
      if (draft->at({r, c}) != kEmpty) {
        continue;
      }
      const std::optional<char> letter = fillLetter(*draft, uses, {r, c}, &alphabet, random);
      if (!letter) {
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

// The grid of one try at the given side: every placed word written and the rest filled, or
// nothing when a word found no place or a cell no letter.
std::optional<Grid> tryGrid(const Plan &plan, int side, RandomDraws *random) {
  Draft draft(side);
  for (const std::string &word : plan.placed) {
    if (!placeWord(word, plan.directions, plan.uses, &draft, random)) {
      return std::nullopt;
    }
  }
  if (!fillDraft(plan.uses, &draft, random)) {
    return std::nullopt;
  }
  return draft.grid();
}

// One try at a puzzle of the given side: the puzzle when it worked and the solver proves it.
std::optional<Puzzle> tryToMake(const Plan &plan, const WordList &given, int side,
                                RandomDraws *random) {
  std::optional<Grid> grid = tryGrid(plan, side, random);
  if (!grid) {
    return std::nullopt;
  }
  Puzzle made{std::move(*grid), given};
  if (!everyWordOnce(made)) {
    return std::nullopt;
  }
  return made;
}

// A list whose one-letter words take every letter: each letter may then stand in one cell
// only, and all of them must, which no square of cells allows.
std::optional<Error> refuseIfNoSideCanHold(const std::vector<ListedWord> &words,
                                           const std::string &name) {
  std::vector<bool> taken(kAlphabetSize);
  for (const ListedWord &word : words) {
    if (word.text.size() == 1) {
      taken[static_cast<size_t>(word.text[0] - 'A')] = true;
    }
  }
  if (std::find(taken.begin(), taken.end(), false) != taken.end()) {
    return std::nullopt;
  }
  return Error{name + ": every letter that could fill a cell completes one of the words: no "
                      "side can hold them exactly once"};
}

// The words to make a puzzle of, checked, with those that others bring marked.
Result<std::vector<ListedWord>> listedWords(const WordList &list, const std::string &name) {
  if (list.empty()) {
    return Error{name + ": no words to place"};
  }
  std::vector<ListedWord> words;
  for (const Word &word : list) {
    if (const std::string stray = firstNonLetter(lettersOf(word.text));
        !stray.empty() || word.text.empty()) {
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
  if (auto error = refuseIfNoSideCanHold(words, name)) {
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
