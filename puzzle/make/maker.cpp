// The puzzle maker. Words that lie inside other listed words are not placed themselves: the
// word around them brings them. The others are placed longest first, each at a place drawn
// at random where it fits (crossing agreeing letters) and where its new letters complete no
// other reading of a listed word; the empty cells are then filled, in reading order, with
// letters drawn among those that complete no listed word. So every word reads exactly once
// by construction, and the solver then proves it. A try that finds no place for a word is
// thrown away, and after a bounded number of tries the maker gives up.
//
// Places are drawn, not listed: random places that fit are tried first (more on a larger
// grid), and only when those fail (a crowded grid) are all the places where the word fits
// listed. So placing costs about the same on any side. Filling costs a few steps of an
// automaton a cell (see line_automaton.h), and a check of the letters around a cell looks up
// the stretches through it, whatever the number of words, so a grid costs about its cells.
#include "labkit/wordsearch_make.h"
#include "labkit/wordsearch_solve.h"
#include "line_automaton.h"
#include "make_internal.h"
#include "model_internal.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace labkit::wordsearch {

namespace {

constexpr int kTriesPerSide = 100;
constexpr int kLargerSidesTried = 4;    // when the side is the maker's own choice
constexpr int kSampledPlaces = 64;      // random places tried before all are listed
constexpr size_t kPlacesPerSample = 64; // on a large grid: the places a random one is worth
// The most letters of the words and their reverses that the fill's automaton is made of
// (about 20 bytes each); past them it is not made, and the fill looks up the letters' uses
// alone.
constexpr size_t kMostLineLetters = size_t{1} << 22;
// Fewer fill letters than this can hardly keep a grid from spelling the words again.
constexpr size_t kFewFillLetters = 10;
// The most letters of a script added to such a fill (Thai has 57, Han thousands).
constexpr size_t kMostScriptLetters = 100;
// The maker works on letter codes: each distinct letter of the words and the fill (by its
// match key) has one, from 1 up, and a word is spelled as a string of them.
using Letter = char16_t;
using Spelling = std::u16string;
constexpr Letter kEmpty = 0;     // no letter yet
constexpr Letter kHole = 0xFFFF; // never a letter: a hole of a shaped grid

Spelling reversed(const Spelling &text) { return {text.rbegin(), text.rend()}; }

// The number of places inside outer where inner reads, either way; a palindrome read both ways
// is one place.
int placesInside(const Spelling &inner, const Spelling &outer) {
  const Spelling backwards = reversed(inner);
  int count = 0;
  for (size_t at = 0; at + inner.size() <= outer.size(); ++at) {
    const bool forwards = outer.compare(at, inner.size(), inner) == 0;
    const bool other = backwards != inner && outer.compare(at, inner.size(), backwards) == 0;
    count += (forwards ? 1 : 0) + (other ? 1 : 0);
  }
  return count;
}

// A listed word spelled in letter codes, with what the maker needs to know of it.
struct ListedWord {
  const Word *given; // as listed, for messages
  Spelling text;
  bool placed = true; // false: brought by the listed word it lies inside
};

Error wordError(const std::string &name, const ListedWord &word, const std::string &what) {
  return {name + ":" + std::to_string(word.given->line) + ": " + what};
}

std::string quoted(const ListedWord &word) { return "'" + word.given->text + "'"; }

std::optional<Error> rejectDuplicates(const std::vector<ListedWord> &words,
                                      const std::string &name) {
  std::unordered_map<std::u16string_view, size_t> first;
  for (size_t k = 0; k < words.size(); ++k) {
    const auto [earlier, added] = first.try_emplace(words[k].text, k);
    if (!added) {
      return wordError(name, words[k],
                       quoted(words[k]) + " is listed twice (first on line " +
                           std::to_string(words[earlier->second].given->line) + ")");
    }
  }
  return std::nullopt;
}

// Polynomial hashes of words and of the stretches of a line, and a bit set of the hashes of
// some words: a stretch whose bit is clear spells none of them, which turns most stretches
// away before a table of the words is asked.
class HashedWords {
public:
  explicit HashedWords(const std::vector<std::u16string_view> &words) {
    size_t longest = 0;
    for (const std::u16string_view word : words) {
      longest = std::max(longest, word.size());
    }
    powers_.assign(longest + 1, 1);
    for (size_t k = 1; k <= longest; ++k) {
      powers_[k] = powers_[k - 1] * kBase;
    }
    seen_.assign(1, 0);
    while (seen_.size() < words.size()) { // (64 bits a word)
      seen_.resize(seen_.size() * 2, 0);
    }
    for (const std::u16string_view word : words) {
      const uint64_t bit = seenBit(hashOf(word));
      seen_[bit / 64] |= uint64_t{1} << (bit % 64);
    }
  }

  // Reads a line, whose stretches mayHold then tells of.
  void read(std::u16string_view line) const {
    beginnings_.assign(1, 0);
    for (const char16_t letter : line) {
      beginnings_.push_back(beginnings_.back() * kBase + letter + 1);
    }
  }

  // False when the stretch of the line read is none of the words.
  bool mayHold(size_t start, size_t length) const {
    const uint64_t bit =
        seenBit(beginnings_[start + length] - beginnings_[start] * powers_[length]);
    return (seen_[bit / 64] >> (bit % 64) & 1) != 0;
  }

private:
  static constexpr uint64_t kBase = 0x100000001B3ULL;

  static uint64_t hashOf(std::u16string_view word) {
    uint64_t hash = 0;
    for (const char16_t letter : word) {
      hash = hash * kBase + letter + 1;
    }
    return hash;
  }

  // The bit of seen_ for a hash (seen_ holds a power of two of bits).
  uint64_t seenBit(uint64_t hash) const {
    return ((hash * 0x9E3779B97F4A7C15ULL) >> 20) & (seen_.size() * 64 - 1);
  }

  std::vector<uint64_t> powers_;             // kBase to the power of each length
  std::vector<uint64_t> seen_;               // a bit for each word's hash
  mutable std::vector<uint64_t> beginnings_; // the hashes of the line's beginnings
};

// The listed words by their spellings either way, to find those that read inside another
// word by looking its stretches up, rather than comparing every pair of words.
class ReadingsInside {
public:
  explicit ReadingsInside(const std::vector<ListedWord> &words) : words_(words) {
    std::set<size_t> lengths;
    for (size_t k = 0; k < words.size(); ++k) {
      forwards_.emplace(words[k].text, k);
      backwards_.emplace_back(reversed(words[k].text));
      lengths.insert(words[k].text.size());
    }
    std::vector<std::u16string_view> either;
    for (size_t k = 0; k < words.size(); ++k) {
      if (backwards_[k] != words[k].text) { // (a palindrome reads once, either way)
        byBackwards_.emplace(backwards_[k], k);
      }
      either.insert(either.end(), {words[k].text, backwards_[k]});
    }
    lengths_.assign(lengths.begin(), lengths.end());
    hashes_.emplace(either);
  }

  // Calls found(inner) once for each place inside the outer word where a listed word reads,
  // either way (the outer word itself among them).
  template <typename Found> void forEach(size_t outer, Found found) const {
    const std::u16string_view text = words_[outer].text;
    hashes_->read(text);
    for (const size_t length : lengths_) {
      for (size_t at = 0; at + length <= text.size(); ++at) {
        if (!hashes_->mayHold(at, length)) {
          continue;
        }
        const std::u16string_view stretch = text.substr(at, length);
        if (const auto word = forwards_.find(stretch); word != forwards_.end()) {
          found(word->second);
        }
        if (const auto word = byBackwards_.find(stretch); word != byBackwards_.end()) {
          found(word->second);
        }
      }
    }
  }

private:
  const std::vector<ListedWord> &words_;
  std::vector<Spelling> backwards_; // each word's reverse, which byBackwards_ points into
  std::unordered_map<std::u16string_view, size_t> forwards_, byBackwards_;
  std::vector<size_t> lengths_; // the words' lengths, each once, shortest first
  std::optional<HashedWords> hashes_;
};

// True when inner, read inside outer, is brought by it: shorter, or a reading of the same
// length (its reverse) listed later.
bool broughtBy(const std::vector<ListedWord> &words, size_t inner, size_t outer) {
  const size_t a = words[inner].text.size(), b = words[outer].text.size();
  return inner != outer && (a < b || (a == b && inner > outer));
}

// Decides which words are placed. A word inside others is brought by the placed words around
// it, and must lie inside them exactly once, or it would occur more than once.
std::optional<Error> choosePlacedWords(std::vector<ListedWord> *words, const std::string &name) {
  const ReadingsInside readings(*words);
  for (size_t outer = 0; outer < words->size(); ++outer) {
    readings.forEach(outer, [&](size_t inner) {
      (*words)[inner].placed = (*words)[inner].placed && !broughtBy(*words, inner, outer);
    });
  }
  std::vector<int> places(words->size());
  for (size_t outer = 0; outer < words->size(); ++outer) {
    if ((*words)[outer].placed) {
      readings.forEach(outer,
                       [&](size_t inner) { places[inner] += (*words)[inner].placed ? 0 : 1; });
    }
  }
  const auto twice = std::find_if(places.begin(), places.end(), [](int n) { return n > 1; });
  if (twice == places.end()) {
    return std::nullopt;
  }
  const ListedWord &inner = (*words)[static_cast<size_t>(twice - places.begin())];
  std::string around;
  for (const ListedWord &outer : *words) {
    const bool inside = outer.placed && placesInside(inner.text, outer.text) > 0;
    around += inside ? (around.empty() ? "" : ", ") + quoted(outer) : "";
  }
  return wordError(name, inner,
                   quoted(inner) + " lies more than once inside " + around +
                       ", so it cannot occur exactly once");
}

std::optional<Error> checkLengths(const std::vector<ListedWord> &words, Size size,
                                  const std::string &name) {
  const std::string room = size.rows == size.columns
                               ? "the side of " + std::to_string(size.rows)
                               : "the " + counted(static_cast<size_t>(size.columns), "column") +
                                     " and " + counted(static_cast<size_t>(size.rows), "row") +
                                     " of the grid";
  for (const ListedWord &word : words) {
    if (word.text.size() > static_cast<size_t>(std::max(size.rows, size.columns))) {
      return wordError(name, word,
                       quoted(word) + " has " + std::to_string(word.text.size()) +
                           " letters, more than " + room);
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

// The letters a puzzle is made of: a code for each match key, and each code's letter as the
// grid shows it (the first form met, in the case asked for).
class MakerLetters {
public:
  explicit MakerLetters(const MakeOptions &options) : options_(options) {}

  // The code of a letter, added if new; nullopt beyond the codes there are.
  std::optional<Letter> codeOf(const std::string &letter) {
    const auto [entry, added] =
        codes_.try_emplace(matchKey(letter, options_.matching), static_cast<Letter>(shown_.size()));
    if (added) {
      if (shown_.size() >= kHole) {
        codes_.erase(entry);
        return std::nullopt;
      }
      shown_.push_back(inCase(options_.gridWithoutAccents ? unaccented(letter) : letter,
                              options_.letterCase, options_.matching));
    }
    return entry->second;
  }

  // The code of a letter met before, if any.
  std::optional<Letter> knownCode(const std::string &letter) const {
    const auto known = codes_.find(matchKey(letter, options_.matching));
    return known == codes_.end() ? std::nullopt : std::optional<Letter>(known->second);
  }

  // A word's letters as codes, if every one is a letter met before.
  std::optional<Spelling> spelledIfKnown(const std::string &word) const {
    return spelledWith(word, [this](const std::string &letter) { return knownCode(letter); });
  }

  // A word's letters as codes; nullopt when there are too many distinct letters.
  std::optional<Spelling> spelled(const std::string &word) {
    return spelledWith(word, [this](const std::string &letter) { return codeOf(letter); });
  }

  const std::vector<std::string> &shown() const { return shown_; }

private:
  // A word's letters as the codes that codeFor gives, if it gives one for every letter.
  template <typename CodeFor>
  static std::optional<Spelling> spelledWith(const std::string &word, CodeFor codeFor) {
    Spelling spelling;
    for (const std::string &letter : wordLetters(word)) {
      const std::optional<Letter> code = codeFor(letter);
      if (!code) {
        return std::nullopt;
      }
      spelling += *code;
    }
    return spelling;
  }

  const MakeOptions &options_;
  std::unordered_map<std::string, Letter> codes_;
  std::vector<std::string> shown_{""}; // code 0 is kEmpty
};

// The letters that fill the cells no word takes, each drawn as often as its weight says.
class FillLetters {
public:
  void add(Letter letter, uint64_t weight) {
    letters_.push_back(letter);
    cumulative_.push_back((cumulative_.empty() ? 0 : cumulative_.back()) + weight);
    if (cumulative_.back() > 0) {
      total_.emplace(cumulative_.back());
    }
    // (Every fill cell draws a letter: for weights of a small total, the letter of each draw
    // is looked up in a table.)
    if (cumulative_.back() <= kMostTabledDraws) {
      byDraw_.resize(cumulative_.back(), letter);
    } else {
      byDraw_.clear();
    }
  }

  const std::vector<Letter> &letters() const { return letters_; }

  // A letter drawn by weight.
  Letter drawn(RandomDraws *random) const {
    const uint64_t draw = random->below(*total_);
    return !byDraw_.empty() ? byDraw_[draw]
                            : letters_[static_cast<size_t>(
                                  std::upper_bound(cumulative_.begin(), cumulative_.end(), draw) -
                                  cumulative_.begin())];
  }

  // The letters in a new random order.
  std::vector<Letter> &shuffled(RandomDraws *random) {
    if (shuffled_.empty()) {
      shuffled_ = letters_;
    }
    random->shuffle(&shuffled_);
    return shuffled_;
  }

private:
  static constexpr uint64_t kMostTabledDraws = 1 << 16;

  std::vector<Letter> letters_;
  std::vector<uint64_t> cumulative_;
  std::vector<Letter> shuffled_;
  std::optional<RandomDraws::Bound> total_; // the weights' total, once above 0
  std::vector<Letter> byDraw_;              // the letter of each draw below a small total
};

// A grid being made: rows x columns cells, kEmpty where no letter is yet, kHole where none
// may be. Its letter codes are kept in the cells of the grid it becomes, which are turned
// into the grid's own codes at the end, in place: a large grid is not held twice.
class Draft {
public:
  Draft(Size size, const Mask &mask) : size_(size), cells_(size.rows, size.columns) {
    for (int r = 0; r < size.rows && !mask.empty(); ++r) {
      for (int c = 0; c < size.columns; ++c) {
        set({r, c}, mask[static_cast<size_t>(r)][static_cast<size_t>(c)] ? kEmpty : kHole);
      }
    }
  }

  Size size() const { return size_; }
  Letter at(Cell cell) const { return static_cast<Letter>(cells_.code(cell)); }
  void set(Cell cell, Letter letter) { cells_.set(cell, static_cast<Grid::Code>(letter)); }
  bool inside(Cell cell) const {
    return cell.row >= 0 && cell.row < size_.rows && cell.column >= 0 &&
           cell.column < size_.columns;
  }

  // True when word can be written at place: inside the grid, and every cell empty or holding
  // the word's letter already.
  bool fits(const Spelling &word, const Place &place) const {
    const int last = static_cast<int>(word.size()) - 1;
    if (!inside(place.start()) || !inside(place.letter(last))) {
      return false;
    }
    for (int i = 0; i <= last; ++i) {
      const Letter cell = at(place.letter(i));
      if (cell != kEmpty && cell != word[static_cast<size_t>(i)]) {
        return false;
      }
    }
    return true;
  }

  // The grid, each letter code shown as `shown` gives it; the draft is used up.
  Grid grid(const std::vector<std::string> &shown) && {
    std::vector<Grid::Code> codes(shown.size(), Grid::kEmpty);
    for (int r = 0; r < size_.rows; ++r) {
      for (int c = 0; c < size_.columns; ++c) {
        const Letter letter = at({r, c});
        if (letter != kHole && codes[letter] == Grid::kEmpty) {
          codes[letter] = cells_.codeOf(shown[letter]);
        }
        cells_.set({r, c}, letter == kHole ? Grid::kEmpty : codes[letter]);
      }
    }
    return std::move(cells_);
  }

private:
  Size size_;
  Grid cells_; // holding the draft's letter codes until grid() turns them into its own
};

// Which letters, written side by side in a row of text, would not read back as themselves: a
// letter ending in a virama (त्) joins the consonant after it, a Hangul jamo the syllable after
// it, into one letter. The grid is written as text, so no row may hold such a pair. Each pair
// is worked out once, when first asked.
class RowJoins {
public:
  RowJoins(std::vector<std::string> shown, const std::vector<Letter> &fill)
      : shown_(std::move(shown)), endsRows_(shown_.size()), startsRows_(shown_.size()) {
    if (shown_.size() <= kMostTabled) {
      table_.assign(shown_.size() * shown_.size(), kUnknown);
    }
    for (size_t letter = 1; letter < shown_.size(); ++letter) {
      const auto code = static_cast<Letter>(letter);
      endsRows_[letter] =
          std::all_of(fill.begin(), fill.end(), [&](Letter next) { return join(code, next); });
      startsRows_[letter] = std::all_of(fill.begin(), fill.end(),
                                        [&](Letter previous) { return join(previous, code); });
    }
  }

  // True when left followed by right reads as other letters (kEmpty and kHole join nothing).
  bool join(Letter left, Letter right) const {
    if (left == kEmpty || left == kHole || right == kEmpty || right == kHole ||
        (shown_[left].size() == 1 && shown_[right].size() == 1)) { // (two ASCII letters)
      return false;
    }
    if (table_.empty()) {
      const auto [known, added] = joined_.try_emplace((uint32_t{left} << 16) | right, false);
      known->second = added ? readsOtherwise(left, right) : known->second;
      return known->second;
    }
    int8_t &known = table_[size_t{left} * shown_.size() + right];
    if (known == kUnknown) {
      known = readsOtherwise(left, right) ? 1 : 0;
    }
    return known == 1;
  }

  // True when every fill letter written after letter would join it: it may only end a row.
  bool endsRows(Letter letter) const { return letter < endsRows_.size() && endsRows_[letter]; }
  // True when every fill letter written before letter would join it.
  bool startsRows(Letter letter) const {
    return letter < startsRows_.size() && startsRows_[letter];
  }

  const std::string &shown(Letter letter) const { return shown_[letter]; }

  // True when each row of the grid, read as text, gives exactly its cells: what is written
  // reads back as the grid that was proved.
  static bool readsBack(const Grid &grid) {
    for (int r = 0; r < grid.rows(); ++r) {
      const std::vector<std::string> letters = lettersOf(grid.rowText(r));
      bool same = letters.size() == static_cast<size_t>(grid.columns());
      for (int c = 0; same && c < grid.columns(); ++c) {
        same = letters[static_cast<size_t>(c)] ==
               (grid.code({r, c}) == Grid::kEmpty ? "." : grid.letter({r, c}));
      }
      if (!same) {
        return false;
      }
    }
    return true;
  }

private:
  static constexpr size_t kMostTabled = 2048; // letters: a table of up to 4 MB
  static constexpr int8_t kUnknown = -1;

  bool readsOtherwise(Letter left, Letter right) const {
    return lettersOf(shown_[left] + shown_[right]) !=
           std::vector<std::string>{shown_[left], shown_[right]};
  }

  std::vector<std::string> shown_;
  std::vector<bool> endsRows_, startsRows_;
  mutable std::vector<int8_t> table_; // by left and right: 1 joined, 0 not, kUnknown
  mutable std::unordered_map<uint32_t, bool> joined_; // the same, for larger alphabets
};

// The words that no reading may spell unasked, the listed ones and the avoided ones, either
// way, looked up by the stretches of letters along the four lines through a cell: a check
// costs the stretches of the words' lengths, however many words there are.
class WordReadings {
public:
  WordReadings(const std::vector<ListedWord> &words, const std::vector<Spelling> &avoided) {
    for (const ListedWord &word : words) {
      add(word.text);
    }
    std::for_each(avoided.begin(), avoided.end(), [this](const Spelling &word) { add(word); });
    for (const Spelling &backwards : reverses_) {
      spellings_.insert(backwards);
    }
    std::sort(lengths_.begin(), lengths_.end());
    lengths_.erase(std::unique(lengths_.begin(), lengths_.end()), lengths_.end());
    hashes_.emplace(std::vector<std::u16string_view>(spellings_.begin(), spellings_.end()));
  }

  // True when accept(place, length) holds for some reading of a word (either way) along a line
  // through cell, the cell holding letter and every other cell of the reading its own.
  template <typename Accept>
  bool anyThrough(const Draft &draft, Cell cell, Letter letter, Accept accept) const {
    for (const Direction direction : kLines) {
      const int before = lettersBeside(draft, cell, opposite(direction));
      run_.clear();
      for (int k = before; k >= 1; --k) {
        run_ += draft.at(cellAfter(cell, direction, -k));
      }
      run_ += letter;
      for (int k = 1; k <= lettersBeside(draft, cell, direction); ++k) {
        run_ += draft.at(cellAfter(cell, direction, k));
      }
      if (anyWithin(run_, static_cast<size_t>(before), [&](size_t start, size_t length) {
            const Cell first = cellAfter(cell, direction, static_cast<int>(start) - before);
            return accept(Place{first.row, first.column, direction}, length);
          })) {
        return true;
      }
    }
    return false;
  }

private:
  // One direction of each line: the other reads the words' reverses.
  static constexpr Direction kLines[] = {Direction::kRight, Direction::kDown, Direction::kDownRight,
                                         Direction::kUpRight};

  void add(const Spelling &word) {
    spellings_.insert(word);
    reverses_.push_back(reversed(word));
    lengths_.push_back(word.size());
    longest_ = std::max(longest_, word.size());
  }

  // The letters written next to cell in direction, up to one fewer than the longest word's.
  int lettersBeside(const Draft &draft, Cell cell, Direction direction) const {
    int count = 0;
    for (Cell next = cellAfter(cell, direction);
         static_cast<size_t>(count) + 1 < longest_ && draft.inside(next) &&
         draft.at(next) != kEmpty && draft.at(next) != kHole;
         next = cellAfter(next, direction)) {
      ++count;
    }
    return count;
  }

  // True when found(start, length) holds for a stretch of line that holds its letter `at` and
  // spells a word.
  template <typename Found> bool anyWithin(std::u16string_view line, size_t at, Found found) const {
    hashes_->read(line);
    for (const size_t length : lengths_) {
      if (length > line.size()) {
        break;
      }
      const size_t last = std::min(at, line.size() - length);
      for (size_t start = at + 1 >= length ? at + 1 - length : 0; start <= last; ++start) {
        if (hashes_->mayHold(start, length) && spellings_.contains(line.substr(start, length)) &&
            found(start, length)) {
          return true;
        }
      }
    }
    return false;
  }

  std::deque<Spelling> reverses_; // (a deque: the views of spellings_ stay valid as it grows)
  std::unordered_set<std::u16string_view> spellings_;
  std::vector<size_t> lengths_; // the words' lengths, each once, shortest first
  size_t longest_ = 0;
  std::optional<HashedWords> hashes_;
  mutable Spelling run_; // the letters along the line being read
};

// The letter at cell, or kEmpty outside the draft.
Letter letterAt(const Draft &draft, Cell cell) {
  return draft.inside(cell) ? draft.at(cell) : kEmpty;
}

// True when letter at cell would join the letter beside it in its row when the grid is
// written as text, or would leave an empty cell beside it that no fill letter can take.
bool joinsInRow(const Draft &draft, const RowJoins &joins, Cell cell, Letter letter) {
  const Cell left{cell.row, cell.column - 1}, right{cell.row, cell.column + 1};
  const bool leftToFill = draft.inside(left) && draft.at(left) == kEmpty;
  const bool rightToFill = draft.inside(right) && draft.at(right) == kEmpty;
  return joins.join(letterAt(draft, left), letter) || joins.join(letter, letterAt(draft, right)) ||
         (leftToFill && joins.startsRows(letter)) || (rightToFill && joins.endsRows(letter));
}

// True when letter at cell would complete a reading of some listed word through that cell.
bool completesAWord(const Draft &draft, const WordReadings &readings, Cell cell, Letter letter) {
  return readings.anyThrough(draft, cell, letter, [](const Place &, size_t) { return true; });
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
bool strayReadingThrough(const Draft &draft, const WordReadings &readings, const Spelling &word,
                         const Place &place, const std::vector<Cell> &filled) {
  return std::any_of(filled.begin(), filled.end(), [&](const Cell &cell) {
    return readings.anyThrough(draft, cell, draft.at(cell),
                               [&](const Place &reading, size_t length) {
                                 return !liesAlong(reading, length, place, word.size());
                               });
  });
}

// Writes word at place if it fits and brings no stray reading; true when it was written.
bool writeIfClean(const Spelling &word, const Place &place, const WordReadings &uses,
                  const RowJoins &joins, Draft *draft) {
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
  const bool joinsARow = std::any_of(filled.begin(), filled.end(), [&](const Cell &cell) {
    return joinsInRow(*draft, joins, cell, draft->at(cell));
  });
  if (joinsARow || strayReadingThrough(*draft, uses, word, place, filled)) {
    for (const Cell &cell : filled) {
      draft->set(cell, kEmpty);
    }
    return false;
  }
  return true;
}

// A place drawn at random among those where word stays inside the draft, if there are any in
// the direction drawn.
Place randomPlace(const Spelling &word, std::span<const Direction> directions, const Draft &draft,
                  RandomDraws *random) {
  const Direction direction = directions[random->below(directions.size())];
  const Step step = stepOf(direction);
  const auto length = static_cast<int>(word.size());
  const Span rows = fittingStarts(step.rows, length, draft.size().rows);
  const Span columns = fittingStarts(step.columns, length, draft.size().columns);
  if (rows.end <= rows.begin || columns.end <= columns.begin) {
    return {-1, -1, direction}; // the word is longer than the grid is in that direction
  }
  const auto row =
      rows.begin + static_cast<int>(random->below(static_cast<uint64_t>(rows.end - rows.begin)));
  const auto column =
      columns.begin +
      static_cast<int>(random->below(static_cast<uint64_t>(columns.end - columns.begin)));
  return {row, column, direction};
}

// Places word at a random place where it fits cleanly: a few random places first, then, if
// none of those would do, a draw among all places where it fits. False when none will do.
// On a large grid, listing every place costs as much as placing thousands of words, so as
// many random places are tried first as a listing costs cells over kPlacesPerSample.
bool placeWord(const Spelling &word, std::span<const Direction> directions,
               const WordReadings &uses, const RowJoins &joins, Draft *draft, RandomDraws *random) {
  const size_t everyPlace = static_cast<size_t>(draft->size().rows) *
                            static_cast<size_t>(draft->size().columns) * directions.size();
  const size_t samples = std::max(size_t{kSampledPlaces}, everyPlace / kPlacesPerSample);
  for (size_t k = 0; k < samples; ++k) {
    if (writeIfClean(word, randomPlace(word, directions, *draft, random), uses, joins, draft)) {
      return true;
    }
  }
  std::vector<Place> places;
  for (int r = 0; r < draft->size().rows; ++r) {
    for (int c = 0; c < draft->size().columns; ++c) {
      for (Direction direction : directions) {
        if (draft->fits(word, Place{r, c, direction})) {
          places.push_back(Place{r, c, direction});
        }
      }
    }
  }
  while (!places.empty()) {
    const size_t drawn = random->below(places.size());
    if (writeIfClean(word, places[drawn], uses, joins, draft)) {
      return true;
    }
    places[drawn] = places.back();
    places.pop_back();
  }
  return false;
}

// A fill letter drawn among those that complete no listed word (completes(letter) false): one
// drawn by weight, and only when it will not do, the first that will in a shuffled list of the
// fill letters.
template <typename Completes>
std::optional<Letter> fillLetter(FillLetters *fill, RandomDraws *random, Completes completes) {
  const Letter drawn = fill->drawn(random);
  if (!completes(drawn)) {
    return drawn;
  }
  std::vector<Letter> &letters = fill->shuffled(random);
  const auto letter = std::find_if(letters.begin(), letters.end(),
                                   [&](Letter candidate) { return !completes(candidate); });
  return letter == letters.end() ? std::nullopt : std::optional<Letter>(*letter);
}

// The states of the automaton on the four lines into each cell of the row being filled and
// of the row above it, read from the left, from above, from the upper left and from the
// upper right. Columns are shifted by one: the first and last entries stay at the start, the
// lines' ends.
class LineReading {
public:
  LineReading(const LineAutomaton &automaton, int columns)
      : automaton_(automaton), above_(static_cast<size_t>(columns) + 2),
        here_(static_cast<size_t>(columns) + 2) {}

  // True when letter at cell (in this row) completes a word along one of the four lines (or
  // its reverse, which starts there along the opposite direction), with the letters already
  // written after it on the line (beside a placed word or the message).
  bool completes(const Draft &draft, Cell cell, Letter letter) const {
    const auto c = static_cast<size_t>(cell.column) + 1;
    const auto ends = [&](LineAutomaton::State before, Direction onwards) {
      return completesOnwards(draft, cell, automaton_.next(before, letter), onwards);
    };
    return ends(here_[c - 1].across, Direction::kRight) || ends(above_[c].down, Direction::kDown) ||
           ends(above_[c - 1].downRight, Direction::kDownRight) ||
           ends(above_[c + 1].downLeft, Direction::kDownLeft);
  }

  // Reads the letter written at column of this row (a hole too: it breaks the lines).
  void read(int column, Letter letter) {
    const auto c = static_cast<size_t>(column) + 1;
    here_[c] = {automaton_.next(here_[c - 1].across, letter),
                automaton_.next(above_[c].down, letter),
                automaton_.next(above_[c - 1].downRight, letter),
                automaton_.next(above_[c + 1].downLeft, letter)};
  }

  void nextRow() { std::swap(above_, here_); }

private:
  // True when a word that holds cell ends at it (in state) or at one of the letters written
  // after it onwards; the walk stops once the state no longer remembers the cell's letter.
  bool completesOnwards(const Draft &draft, Cell cell, LineAutomaton::State state,
                        Direction onwards) const {
    uint32_t read = 1; // the letters read from the cell's on
    for (Cell next = cellAfter(cell, onwards);; next = cellAfter(next, onwards), ++read) {
      if (automaton_.longestEnding(state) >= read) {
        return true;
      }
      const Letter letter = letterAt(draft, next);
      if (letter == kEmpty || letter == kHole) {
        return false;
      }
      state = automaton_.next(state, letter);
      if (automaton_.depth(state) <= read) {
        return false;
      }
    }
  }

  struct Lines {
    LineAutomaton::State across = LineAutomaton::kStart, down = LineAutomaton::kStart,
                         downRight = LineAutomaton::kStart, downLeft = LineAutomaton::kStart;
  };
  const LineAutomaton &automaton_;
  std::vector<Lines> above_, here_;
};

// Fills every empty cell with a fill letter that completes no listed word; false when a cell
// has no such letter. The cells are filled in reading order, so the lines' automaton (when
// there is one) has read the lines up to each cell, and reads on past it through the letters
// written after it; without one, the uses of the letter tell.
bool fillDraft(const WordReadings &uses, const RowJoins &joins,
               const std::optional<LineAutomaton> &lines, FillLetters fill, Draft *draft,
               RandomDraws *random) {
  std::optional<LineReading> reading;
  if (lines) {
    reading.emplace(*lines, draft->size().columns);
  }
  for (int r = 0; r < draft->size().rows; ++r) {
    for (int c = 0; c < draft->size().columns; ++c) {
      if (draft->at({r, c}) == kEmpty) {
        const std::optional<Letter> letter = fillLetter(&fill, random, [&](Letter candidate) {
          return joinsInRow(*draft, joins, {r, c}, candidate) ||
                 (reading ? reading->completes(*draft, {r, c}, candidate)
                          : completesAWord(*draft, uses, {r, c}, candidate));
        });
        if (!letter) {
          return false;
        }
        draft->set({r, c}, *letter);
      }
      if (reading) {
        reading->read(c, draft->at({r, c}));
      }
    }
    if (reading) {
      reading->nextRow();
    }
  }
  return true;
}

// Writes the message's letters into the first empty cells in reading order; false when there
// are too few, or a letter would complete a word there.
bool writeMessage(const Spelling &message, const WordReadings &uses, const RowJoins &joins,
                  Draft *draft) {
  size_t next = 0;
  for (int r = 0; r < draft->size().rows && next < message.size(); ++r) {
    for (int c = 0; c < draft->size().columns && next < message.size(); ++c) {
      if (draft->at({r, c}) != kEmpty) {
        continue;
      }
      if (joinsInRow(*draft, joins, {r, c}, message[next]) ||
          completesAWord(*draft, uses, {r, c}, message[next])) {
        return false;
      }
      draft->set({r, c}, message[next++]);
    }
  }
  return next == message.size();
}

// The words that the grid must not spell, and their spellings: those of the avoid lists that
// the list does not bring and that the puzzle's letters can spell at all.
struct Avoided {
  WordList words;
  std::vector<Spelling> spellings;
};

Avoided avoidedOf(const WordList &list, const MakeOptions &options, const MakerLetters &letters) {
  Avoided avoided;
  for (const Word &word :
       avoidedWords(options.avoid ? *options.avoid : defaultAvoidList(), list, options.matching)) {
    if (std::optional<Spelling> spelling = letters.spelledIfKnown(word.text)) {
      avoided.words.push_back(word);
      avoided.spellings.push_back(std::move(*spelling));
    }
  }
  return avoided;
}

// What every try works from: the words to place, longest first (in list order among equals),
// the directions they may take, the words to avoid, where each letter stands in those words,
// the message and fill letters, and each letter code as the grid shows it.
struct Plan {
  std::vector<Spelling> placed;
  std::span<const Direction> directions;
  Avoided avoided;
  std::optional<WordReadings> uses;   // set once avoided is in place, whose spellings it points to
  std::optional<LineAutomaton> lines; // of the same words, for the fill
  Spelling message;
  FillLetters fill;
  std::vector<std::string> shown;
  std::optional<RowJoins> joins; // of the letters shown, beside the fill letters
};

Plan makePlan(const std::vector<ListedWord> &words, const MakeOptions &options, Avoided avoided,
              Spelling message, const MakerLetters &letters, FillLetters fill) {
  Plan plan{{},
            options.directions.directions,
            std::move(avoided),
            {},
            {},
            std::move(message),
            std::move(fill),
            letters.shown(),
            {}};
  plan.uses.emplace(words, plan.avoided.spellings);
  plan.joins.emplace(plan.shown, plan.fill.letters());
  std::vector<const Spelling *> spellings;
  for (const ListedWord &word : words) {
    spellings.push_back(&word.text);
    if (word.placed) {
      plan.placed.push_back(word.text);
    }
  }
  for (const Spelling &avoided : plan.avoided.spellings) {
    spellings.push_back(&avoided);
  }
  plan.lines = LineAutomaton::of(spellings, kMostLineLetters);
  std::stable_sort(plan.placed.begin(), plan.placed.end(),
                   [](const Spelling &a, const Spelling &b) { return a.size() > b.size(); });
  return plan;
}

// A size to try, and the cells of it to fill (empty: all).
struct Frame {
  Size size;
  Mask mask;
};

// The grid of one try: every placed word written and the rest filled, or nothing when a word
// found no place, a cell no letter, or its rows written as text would not read back as it.
std::optional<Grid> tryGrid(const Plan &plan, const Frame &frame, RandomDraws *random) {
  Draft draft(frame.size, frame.mask);
  for (const Spelling &word : plan.placed) {
    if (!placeWord(word, plan.directions, *plan.uses, *plan.joins, &draft, random)) {
      return std::nullopt;
    }
  }
  if (!writeMessage(plan.message, *plan.uses, *plan.joins, &draft) ||
      !fillDraft(*plan.uses, *plan.joins, plan.lines, plan.fill, &draft, random)) {
    return std::nullopt;
  }
  Grid grid = std::move(draft).grid(plan.shown);
  if (!RowJoins::readsBack(grid)) {
    return std::nullopt;
  }
  return grid;
}

// One try at a puzzle: the puzzle when it worked and the solver proves it, in one search for
// the listed words (each exactly once) and the avoided ones (none).
std::optional<MadePuzzle> tryToMake(const Plan &plan, const WordList &given, const Frame &frame,
                                    const Matching &matching, RandomDraws *random) {
  std::optional<Grid> grid = tryGrid(plan, frame, random);
  if (!grid) {
    return std::nullopt;
  }
  Puzzle proved{std::move(*grid), given};
  proved.words.insert(proved.words.end(), plan.avoided.words.begin(), plan.avoided.words.end());
  Solution solution = solve(proved, matching);
  const auto avoided = solution.begin() + static_cast<std::ptrdiff_t>(given.size());
  if (!std::all_of(solution.begin(), avoided, occursOnce) ||
      std::any_of(avoided, solution.end(),
                  [](const Answer &answer) { return !answer.places.empty(); })) {
    return std::nullopt;
  }
  proved.words.resize(given.size());
  solution.resize(given.size());
  return MadePuzzle{std::move(proved), std::move(solution)};
}

// The words to make a puzzle of, checked and spelled, with those that others bring marked.
Result<std::vector<ListedWord>> listedWords(const WordList &list, MakerLetters *letters,
                                            const std::string &name) {
  if (list.empty()) {
    return Error{name + ": no words to place"};
  }
  std::vector<ListedWord> words;
  for (const Word &word : list) {
    const std::vector<std::string> parts = wordLetters(word.text);
    if (const std::string stray = firstNonLetter(parts); !stray.empty() || parts.empty()) {
      return Error{
          name + ":" + std::to_string(word.line) + ": " +
          (parts.empty() ? "a word with no letters" : stray + " in a word is not a letter")};
    }
    std::optional<Spelling> spelling = letters->spelled(word.text);
    if (!spelling) {
      return Error{name + ": more than 65534 distinct letters"};
    }
    words.push_back(ListedWord{&word, std::move(*spelling)});
  }
  if (auto error = rejectDuplicates(words, name)) {
    return *error;
  }
  if (auto error = choosePlacedWords(&words, name)) {
    return *error;
  }
  return words;
}

// Words of few letters leave too few to fill a grid with, and nearly any fill would spell
// them: the letters commonly written in the words' script join them (a to z for Latin), each
// drawn as if it occurred once. Scripts of thousands of letters (Han, Hangul) have no small
// common set; their few letters stay alone, and a failure says so (fewFillLettersAdvice).
void addScriptLettersToFewLetters(MakerLetters *letters, FillLetters *fill) {
  if (fill->letters().size() >= kFewFillLetters) {
    return;
  }
  const std::vector<std::string> own(letters->shown().begin() + 1, letters->shown().end());
  std::vector<bool> taken(letters->shown().size(), true); // (the words' own letters)
  for (const std::string &letter : commonLettersOfScript(own, kMostScriptLetters)) {
    const std::optional<Letter> code = letters->codeOf(letter);
    taken.resize(std::max(taken.size(), code ? size_t{*code} + 1 : 0));
    if (code && !taken[*code]) { // (ς folds to σ: one letter of the fill)
      taken[*code] = true;
      fill->add(*code, 1);
    }
  }
}

// The fill letters: those of options.fill, equally likely, or by default the words' own, each
// as often as it occurs in them.
Result<FillLetters> fillLetters(const std::vector<ListedWord> &words, const MakeOptions &options,
                                MakerLetters *letters) {
  FillLetters fill;
  if (options.fill.empty()) {
    std::vector<uint64_t> counts(letters->shown().size());
    for (const ListedWord &word : words) {
      for (Letter letter : word.text) {
        ++counts[letter];
      }
    }
    for (size_t code = 1; code < counts.size(); ++code) {
      fill.add(static_cast<Letter>(code), counts[code]);
    }
    addScriptLettersToFewLetters(letters, &fill);
    return fill;
  }
  const std::vector<std::string> given = lettersOf(options.fill);
  if (const std::string stray = firstNonLetter(given); !stray.empty()) {
    return Error{"the fill letters: " + stray + " is not a letter"};
  }
  std::vector<bool> taken;
  for (const std::string &letter : given) {
    const std::optional<Letter> code = letters->codeOf(letter);
    if (!code) {
      return Error{"the fill letters: more than 65534 distinct letters"};
    }
    taken.resize(std::max(taken.size(), size_t{*code} + 1));
    if (!taken[*code]) {
      taken[*code] = true;
      fill.add(*code, 1);
    }
  }
  return fill;
}

// The placed words' letters.
size_t placedLetters(const std::vector<ListedWord> &words) {
  size_t letters = 0;
  for (const ListedWord &word : words) {
    letters += word.placed ? word.text.size() : 0;
  }
  return letters;
}

// A frame of the built-in shape, or of every cell when there is none.
Frame frameOf(const MakeOptions &options, Size size) {
  return {size, options.shape.empty() ? Mask{} : *shapeMask(options.shape, size)};
}

// The cells that a frame holds.
size_t cellsOf(const Frame &frame) {
  return frame.mask.empty()
             ? static_cast<size_t>(frame.size.rows) * static_cast<size_t>(frame.size.columns)
             : cellCount(frame.mask);
}

// "a side of 12", or "a grid of 20x12".
std::string sizeName(Size size) {
  return size.rows == size.columns
             ? "a side of " + std::to_string(size.rows)
             : "a grid of " + std::to_string(size.columns) + "x" + std::to_string(size.rows);
}

// The frames to try, smallest first: the mask or the size asked for, or else the maker's
// choice of side (large enough for the shape to hold twice the letters) and a few larger.
Result<std::vector<Frame>> framesToTry(const std::vector<ListedWord> &words,
                                       const MakeOptions &options, const std::string &name) {
  if (!options.mask.empty()) {
    return std::vector<Frame>{
        Frame{{static_cast<int>(options.mask.size()), static_cast<int>(options.mask[0].size())},
              options.mask}};
  }
  if (options.side > 0) {
    const Frame frame =
        frameOf(options, {options.side, options.columns > 0 ? options.columns : options.side});
    if (cellsOf(frame) < placedLetters(words)) {
      return Error{name + ": " + (options.shape.empty() ? "" : "the " + options.shape + " on ") +
                   sizeName(frame.size) + " has " + counted(cellsOf(frame), "cell") +
                   ", fewer than the " + counted(placedLetters(words), "letter") + " of the words"};
    }
    return std::vector<Frame>{frame};
  }
  const size_t room = 2 * placedLetters(words) + wordLetters(options.message).size();
  int side = defaultSide(words);
  while (side < kMaxSide && cellsOf(frameOf(options, {side, side})) < room) {
    ++side;
  }
  std::vector<Frame> frames;
  for (int larger = side; larger <= std::min(side + kLargerSidesTried, kMaxSide); ++larger) {
    frames.push_back(frameOf(options, {larger, larger}));
  }
  return frames;
}

// A list whose one-letter words take every fill letter: each of those letters may then
// stand in one cell only, and every cell not a word's needs one, which no side allows.
std::optional<Error> refuseIfNoSideCanHold(const std::vector<ListedWord> &words,
                                           const FillLetters &fill, const MakeOptions &options,
                                           const std::vector<Frame> &frames,
                                           const std::string &name) {
  const bool everyFrameNeedsFill =
      std::all_of(frames.begin(), frames.end(),
                  [&](const Frame &frame) { return cellsOf(frame) > placedLetters(words); });
  const bool everyFillLetterIsAWord =
      std::all_of(fill.letters().begin(), fill.letters().end(), [&](Letter letter) {
        return std::any_of(words.begin(), words.end(), [&](const ListedWord &word) {
          return word.text == Spelling(1, letter);
        });
      });
  if (!everyFillLetterIsAWord || !everyFrameNeedsFill) {
    return std::nullopt;
  }
  Error error{name + ": every letter that could fill a cell completes one of the words: no side "
                     "can hold them exactly once"};
  error.otherFillMightWork = options.fill.empty();
  return error;
}

// The message's letters (spaces, hyphens and apostrophes left out) as codes.
Result<Spelling> messageLetters(const MakeOptions &options, MakerLetters *letters) {
  const std::vector<std::string> parts = wordLetters(options.message);
  if (const std::string stray = firstNonLetter(parts); !stray.empty()) {
    return Error{"the message: " + stray + " is not a letter"};
  }
  std::optional<Spelling> spelling = letters->spelled(options.message);
  if (!spelling) {
    return Error{"the message: more than 65534 distinct letters"};
  }
  return *spelling;
}

// An error when even the largest frame leaves fewer cells than the message has letters, with
// the side that would leave enough.
std::optional<Error> checkMessageRoom(const std::vector<ListedWord> &words, size_t message,
                                      const MakeOptions &options, const Frame &largest,
                                      const std::string &name) {
  const size_t taken = placedLetters(words);
  const auto freeCells = [&](const Frame &frame) {
    return cellsOf(frame) > taken ? cellsOf(frame) - taken : 0;
  };
  if (freeCells(largest) >= message) {
    return std::nullopt;
  }
  int side = std::max(largest.size.rows, largest.size.columns);
  while (side < kMaxSide && freeCells(frameOf(options, {side, side})) < message) {
    ++side;
  }
  return Error{name + ": the message has " + counted(message, "letter") + ", more than the " +
               counted(freeCells(largest), "cell") + " that the words leave on " +
               sizeName(largest.size) + "; a side of " + std::to_string(side) + " would hold it"};
}

// Why a mask cannot frame a grid (more rows or columns than a grid has, or rows of different
// lengths), if it cannot.
std::optional<Error> checkMask(const Mask &mask) {
  const auto tooMany = [](size_t n) { return n > static_cast<size_t>(kMaxSide); };
  if (tooMany(mask.size()) || (!mask.empty() && tooMany(mask[0].size()))) {
    return Error{"masks of more than " + std::to_string(kMaxSide) +
                 " rows or columns are not supported"};
  }
  for (size_t row = 1; row < mask.size(); ++row) {
    if (mask[row].size() != mask[0].size()) {
      return Error{"mask row " + std::to_string(row + 1) + " has " +
                   counted(mask[row].size(), "cell") + ", expected " +
                   std::to_string(mask[0].size())};
    }
  }
  return std::nullopt;
}

// True when each direction of the set is one of the eight (not a number cast to a Direction).
bool holdsOnlyDirections(const DirectionSet &set) {
  return std::all_of(set.directions.begin(), set.directions.end(), [](Direction direction) {
    return direction >= Direction::kRight && direction <= Direction::kDownLeft;
  });
}

// Why the options cannot make any puzzle, if they cannot.
std::optional<Error> checkOptions(const MakeOptions &options) {
  const auto outside = [](int n) { return n < 0 || n > kMaxSide; };
  if (outside(options.side) || outside(options.columns) || options.directions.directions.empty()) {
    return Error{"the side must be from 1 to " + std::to_string(kMaxSide) +
                 " (or 0 for the maker's choice), with at least one direction"};
  }
  if (!options.shape.empty() && !shapeMask(options.shape, {1, 1})) {
    std::string names;
    for (std::string_view known : shapeNames()) {
      names += (names.empty() ? "" : ", ") + std::string(known);
    }
    return Error{"unknown shape '" + options.shape + "' (expected " + names + ", or a mask file)"};
  }
  if (auto error = checkMask(options.mask)) {
    return error;
  }
  if (!options.mask.empty() && cellCount(options.mask) == 0) {
    return Error{"the mask has no cells"};
  }
  if (!holdsOnlyDirections(options.directions)) {
    return Error{"the direction set '" + std::string(options.directions.name) +
                 "' holds a direction that is none of the eight"};
  }
  return std::nullopt;
}

// The first of kTriesPerSide tries on the frame that makes the puzzle, if one does.
std::optional<MadePuzzle> triesOn(const Plan &plan, const WordList &list, const Frame &frame,
                                  const Matching &matching, RandomDraws *random) {
  for (int attempt = 0; attempt < kTriesPerSide; ++attempt) {
    if (std::optional<MadePuzzle> puzzle = tryToMake(plan, list, frame, matching, random)) {
      return puzzle;
    }
  }
  return std::nullopt;
}

// After every try failed on `tried`: a larger size to suggest (also set in *works), made with
// the same seed before it is suggested (as a call with that size would make it), or word that
// none of a few larger ones worked either.
std::string largerSizeAdvice(const Plan &plan, const WordList &list, const MakeOptions &options,
                             Size tried, std::optional<Size> *works) {
  Size largest = tried;
  for (const double growth : {1.25, 1.5, 2.0, 3.0}) {
    const auto grown = [growth](int n) {
      return std::min(static_cast<int>(std::ceil(n * growth)), kMaxSide);
    };
    const Size size{grown(tried.rows), grown(tried.columns)};
    if (size == largest) {
      continue; // (the largest side already)
    }
    largest = size;
    RandomDraws random(options.seed);
    if (triesOn(plan, list, frameOf(options, size), options.matching, &random)) {
      *works = size;
      return "; with this seed, " + sizeName(size) + " works";
    }
  }
  return largest == tried ? "" : "; no larger grid up to " + sizeName(largest) + " worked either";
}

// The first avoided word that the message spells, forwards or backwards, with its letters side
// by side; nullptr for none. (The message takes the empty cells in reading order, so that its
// letters stand side by side wherever no word's letter comes between.)
const Word *avoidedInMessage(const Plan &plan) {
  for (size_t k = 0; k < plan.avoided.spellings.size(); ++k) {
    const Spelling &avoided = plan.avoided.spellings[k];
    if (plan.message.find(avoided) != Spelling::npos ||
        plan.message.find(reversed(avoided)) != Spelling::npos) {
      return &plan.avoided.words[k];
    }
  }
  return nullptr;
}

// After every try failed with the words' own few letters as the fill: that they are too few
// (and *otherFillMightWork set).
std::string fewFillLettersAdvice(const FillLetters &fill, const MakeOptions &options,
                                 bool *otherFillMightWork) {
  if (!options.fill.empty() || fill.letters().size() >= kFewFillLetters) {
    return "";
  }
  *otherFillMightWork = true;
  return "; the words have only " + std::to_string(fill.letters().size()) +
         " letters to fill the grid with, and nearly every fill spells one of them again";
}

// After every try failed: the first letter of the words that no fill letter may stand after
// (or before) in a row, since written as text the two would read as one letter.
std::string joiningLetterAdvice(const std::vector<ListedWord> &words, const Plan &plan) {
  for (const ListedWord &word : words) {
    for (const Letter letter : word.text) {
      const bool endsRows = plan.joins->endsRows(letter);
      if (endsRows || plan.joins->startsRows(letter)) {
        return "; written as text, '" + plan.joins->shown(letter) + "' joins every fill letter " +
               (endsRows ? "after" : "before") + " it into one letter, so it may only " +
               (endsRows ? "end" : "begin") + " a row";
      }
    }
  }
  return "";
}

// "invalid UTF-8 at byte 3" for text that is not well-formed UTF-8 (whose bytes would read
// as letters it does not hold), otherwise "".
std::string malformedUtf8(std::string_view text) {
  const size_t bad = firstBadUtf8(text);
  return bad == std::string_view::npos ? "" : "invalid UTF-8 at byte " + std::to_string(bad + 1);
}

// The first of the words, the fill letters and the message that is not well-formed UTF-8, if
// one is not.
std::optional<Error> checkUtf8(const WordList &list, const MakeOptions &options,
                               const std::string &name) {
  for (const Word &word : list) {
    if (const std::string fault = malformedUtf8(word.text); !fault.empty()) {
      std::string message = name + ":" + std::to_string(word.line);
      message += ": " + fault;
      return Error{message};
    }
  }
  for (const auto &[what, text] :
       {std::pair{"the fill letters", &options.fill}, std::pair{"the message", &options.message}}) {
    if (const std::string fault = malformedUtf8(*text); !fault.empty()) {
      return Error{std::string(what) + ": " + fault};
    }
  }
  return std::nullopt;
}

} // namespace

Result<MadePuzzle> makePuzzle(const WordList &list, const MakeOptions &given,
                              const std::string &name) {
  MakeOptions options = given;
  options.matching.ignoreAccents |= given.gridWithoutAccents;
  if (auto error = checkOptions(options)) {
    return *error;
  }
  if (auto error = checkUtf8(list, options, name)) {
    return *error;
  }
  MakerLetters letters(options);
  Result<std::vector<ListedWord>> words = listedWords(list, &letters, name);
  if (!words) {
    return words.error();
  }
  Result<FillLetters> fill = fillLetters(*words, options, &letters);
  if (!fill) {
    return fill.error();
  }
  const Result<std::vector<Frame>> frames = framesToTry(*words, options, name);
  if (!frames) {
    return frames.error();
  }
  if (auto error = refuseIfNoSideCanHold(*words, *fill, options, *frames, name)) {
    return *error;
  }
  if (auto error = checkLengths(*words, frames->front().size, name)) {
    return *error;
  }
  Result<Spelling> message = messageLetters(options, &letters);
  if (!message) {
    return message.error();
  }
  if (auto error = checkMessageRoom(*words, message->size(), options, frames->back(), name)) {
    return *error;
  }
  Avoided avoided = avoidedOf(list, options, letters);
  const Plan plan =
      makePlan(*words, options, std::move(avoided), std::move(*message), letters, std::move(*fill));
  RandomDraws random(options.seed);
  for (const Frame &frame : *frames) {
    if (std::optional<MadePuzzle> puzzle = triesOn(plan, list, frame, options.matching, &random)) {
      return std::move(*puzzle);
    }
  }
  if (const Word *spelled = avoidedInMessage(plan)) {
    return Error{name + ": the message spells '" + spelled->text + "', a word to avoid"};
  }
  const Size last = frames->back().size;
  Error error{"no placement found that shows every word exactly once, after " +
              std::to_string(kTriesPerSide * frames->size()) + " tries on " + sizeName(last)};
  if (options.mask.empty()) {
    error.message += largerSizeAdvice(plan, list, options, last, &error.sizeThatWorks);
  }
  if (!error.sizeThatWorks) {
    error.message += fewFillLettersAdvice(plan.fill, options, &error.otherFillMightWork) +
                     joiningLetterAdvice(*words, plan);
  }
  return error;
}

} // namespace labkit::wordsearch
