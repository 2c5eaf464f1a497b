// The word-search model that every stage shares: directions, cells and places, letters, the
// grid, the words, the readers, and what a solve finds; Result and Error, in which every
// function of the library reports bad input.
#ifndef LABKIT_WORDSEARCH_MODEL_H
#define LABKIT_WORDSEARCH_MODEL_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace labkit::wordsearch {

// The eight directions a word reads in. The values are the grid search module's direction
// codes; each odd direction's opposite is the next one.
enum class Direction : uint8_t {
  kRight = 1,
  kLeft,
  kDown,
  kUp,
  kDownRight,
  kUpLeft,
  kUpRight,
  kDownLeft,
};

// All eight, in the order results are listed in.
inline constexpr Direction kAllDirections[] = {
    Direction::kRight,     Direction::kLeft,   Direction::kDown,    Direction::kUp,
    Direction::kDownRight, Direction::kUpLeft, Direction::kUpRight, Direction::kDownLeft};

// One step in a direction: rows down and columns right, each -1, 0 or 1.
struct Step {
  int rows, columns;
};

// One step in a direction.
inline Step stepOf(Direction direction) {
  switch (direction) {
  case Direction::kRight:
    return {0, 1};
  case Direction::kLeft:
    return {0, -1};
  case Direction::kDown:
    return {1, 0};
  case Direction::kUp:
    return {-1, 0};
  case Direction::kDownRight:
    return {1, 1};
  case Direction::kUpLeft:
    return {-1, -1};
  case Direction::kUpRight:
    return {-1, 1};
  case Direction::kDownLeft:
    break;
  }
  return {1, -1};
}

// The direction that reads the same cells the other way.
inline Direction opposite(Direction direction) {
  const auto code = static_cast<uint8_t>(direction);
  return static_cast<Direction>(code % 2 == 1 ? code + 1 : code - 1);
}

// "right", "left", "down", "up", "down-right", "up-left", "up-right" or "down-left".
std::string_view nameOf(Direction direction);

// A named set of directions that words are placed in ("all", "straight", "forward").
struct DirectionSet {
  std::string_view name;
  std::span<const Direction> directions;
};

// Every direction set, the default ("all") first.
std::span<const DirectionSet> directionSets();

// The set of that name, or nullptr.
const DirectionSet *directionSetNamed(std::string_view name);

// A cell of the grid, counted from 0 at the top left.
struct Cell {
  int row, column;
  friend bool operator==(const Cell &, const Cell &) = default;
};

// The cell `steps` steps from `from` in a direction.
inline Cell cellAfter(Cell from, Direction direction, int steps = 1) {
  const Step step = stepOf(direction);
  return {from.row + steps * step.rows, from.column + steps * step.columns};
}

// Where a word reads: the cell of its first letter and the direction of the rest. Rows and
// columns, here and everywhere in the library, count from 0 at the top left.
struct Place {
  int row, column;
  Direction direction;
  friend bool operator==(const Place &, const Place &) = default;

  Cell start() const { return {row, column}; }
  // The cell of letter `index` of a word read here.
  Cell letter(int index) const { return cellAfter(start(), direction, index); }
};

// Reading order: by row, then column, then direction.
inline bool readsBefore(const Place &a, const Place &b) {
  return a.row != b.row         ? a.row < b.row
         : a.column != b.column ? a.column < b.column
                                : a.direction < b.direction;
}

// The same `length` cells read the other way: from the last, in the opposite direction.
inline Place reversed(const Place &place, std::size_t length) {
  const Cell last = place.letter(static_cast<int>(length) - 1);
  return {last.row, last.column, opposite(place.direction)};
}

// --- letters ---------------------------------------------------------------------------------

// How letters match: always without regard to case (Unicode case folding). Turkish folds the
// dotted and dotless i as Turkish writes them; ignoring accents lets é match e (ñ stays ñ).
struct Matching {
  bool turkish = false;
  bool ignoreAccents = false;
};

// True for an ISO 639 language code that ICU knows ("tr", "fr").
bool isKnownLanguage(std::string_view code);

// The language subtag of a well-formed BCP 47 tag, in lower case: "pt" of "pt-BR" or "pt_BR",
// "zh" of "zh-Hans", "xx" of "xx"; nothing for text that is no language tag ("!!", "en--US").
std::optional<std::string> languageOfTag(std::string_view tag);

// True for the languages whose dotted and dotless i fold apart (Turkish, Azerbaijani).
bool foldsTurkishI(std::string_view code);

// The letters of a text as a reader sees them, one string each: its extended grapheme
// clusters after NFC normalisation, consonants joined by a virama kept together (क्ष is one
// letter). The text must be well-formed UTF-8.
std::vector<std::string> lettersOf(std::string_view text);

// True for what joins the parts of a word without being a letter of it: a space, a hyphen, an
// apostrophe ("ice cream", "jack-o'-lantern").
bool joinsWordParts(std::string_view letter);

// The letters a word is placed and found by: lettersOf(word) without what joins its parts.
std::vector<std::string> wordLetters(std::string_view word);

// True when a letter (a grapheme cluster) begins with a character of a letter category.
bool isLetter(std::string_view letter);

// The first of the letters that is not a letter, as a message shows it ("'1'", or "U+0301"
// where it cannot be printed alone); "" when every one is a letter.
std::string firstNonLetter(const std::vector<std::string> &letters);

// The letter without its accents (é to e, Ö to O), as matching that ignores accents sees it; ñ,
// a letter of its own, keeps its tilde.
std::string unaccented(std::string_view letter);

// The form under which letters match: equal keys, equal letters.
std::string matchKey(std::string_view letter, const Matching &matching);

// A word's letters (wordLetters) as their match keys.
std::vector<std::string> matchKeys(std::string_view word, const Matching &matching);

// How the maker writes the letters of a grid.
enum class LetterCase { kUpper, kLower, kAsGiven };

// A letter in that case, where the case keeps it one letter that matches as it did (ß stays ß
// in upper case, and so does ı, whose upper case I would match i); Turkish matching writes i
// and ı as Turkish does.
std::string inCase(std::string_view letter, LetterCase letterCase, const Matching &matching);

// --- sizes and shapes ---------------------------------------------------------------------------

// The rows and columns of a grid.
struct Size {
  int rows = 0, columns = 0;
  friend bool operator==(const Size &, const Size &) = default;
};

// Which cells of a grid hold letters, row by row: true for a cell, false for a hole.
using Mask = std::vector<std::vector<bool>>;

// The names of the built-in shapes: "circle", "diamond", "heart", "star", "triangle".
std::span<const std::string_view> shapeNames();

// The mask of a built-in shape scaled to a grid of that size; nullopt for an unknown name.
std::optional<Mask> shapeMask(std::string_view name, Size size);

// The number of cells (not holes) of a mask.
std::size_t cellCount(const Mask &mask);

// The largest number of rows or columns a grid may have.
inline constexpr int kMaxSide = 5000;

// A rectangular grid of letters. Each cell holds a small code into the grid's alphabet,
// which keeps every distinct letter once, as it was given; code 0 is an empty cell (a hole
// of a shaped grid, written '.').
class Grid {
public:
  using Code = uint16_t;
  static constexpr Code kEmpty = 0;

  Grid() = default;
  // rows x columns empty cells; throws std::length_error beyond kMaxSide rows or columns.
  Grid(int rows, int columns);
  // The grid whose rows read as these texts, a letter (lettersOf) a cell and '.' a hole;
  // throws std::invalid_argument when they differ in length, std::length_error as above.
  static Grid ofRows(const std::vector<std::string> &rows);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool contains(Cell cell) const {
    return cell.row >= 0 && cell.row < rows_ && cell.column >= 0 && cell.column < columns_;
  }
  Code code(Cell cell) const { return cells_[index(cell)]; }
  // The letter of a cell as given, "" for an empty cell.
  const std::string &letter(Cell cell) const { return alphabet_[code(cell)]; }
  // The letters, by code; code 0 is the empty cell's "".
  const std::vector<std::string> &alphabet() const { return alphabet_; }

  // The code of a letter, added to the alphabet if new. Throws std::length_error beyond
  // 65,535 distinct letters.
  Code codeOf(std::string_view letter);
  void set(Cell cell, Code code) { cells_[index(cell)] = code; }

  // A row's letters as one text, '.' for a hole.
  std::string rowText(int row) const;

private:
  // The codes of a row's cells.
  std::vector<Code> rowCodes(std::string_view row);

  std::size_t index(Cell cell) const {
    return static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(cell.column);
  }

  int rows_ = 0, columns_ = 0;
  std::vector<Code> cells_;
  std::vector<std::string> alphabet_{""};
  std::unordered_map<std::string, Code> codes_; // alphabet_ the other way, for letters
};

// A word as it was given, and the line of its input it stands on (0 when it came from no
// input).
struct Word {
  std::string text;
  long line = 0;
  std::string clue; // what a sheet lists in the word's place: a word list's "word<TAB>clue"

  Word() = default;
  // (A constructor rather than an aggregate, so that the clue may be left out.)
  explicit Word(std::string text, long line = 0, std::string clue = {})
      : text(std::move(text)), line(line), clue(std::move(clue)) {}
  friend bool operator==(const Word &, const Word &) = default;
};

using WordList = std::vector<Word>;

// A puzzle: the grid and the words to find in it.
struct Puzzle {
  Grid grid;
  WordList words;
};

// --- errors -----------------------------------------------------------------------------------

// An input that reads as the other kind: a word list given where a puzzle is wanted, or a
// puzzle given where a word list is.
enum class Mixup { kNone, kWordListForPuzzle, kPuzzleForWordList };

// What went wrong, in one line without a line end, and what a front end may suggest in its own
// words: the other kind of input, or for a puzzle that could not be made, a larger size that
// makes it with the same seed, or fill letters of the caller's choosing.
struct Error {
  std::string message;
  Mixup mixup = Mixup::kNone;
  std::optional<Size> sizeThatWorks = std::nullopt;
  bool otherFillMightWork = false;
};

// Thrown by Result::value() when the result is an error.
class BadResult : public std::runtime_error {
public:
  explicit BadResult(const Error &error) : std::runtime_error(error.message) {}
};

// A value of type T, or the Error that prevented it.
template <typename T> class Result {
public:
  Result(T value) : state_(std::move(value)) {}     // NOLINT: implicit by design
  Result(Error error) : state_(std::move(error)) {} // NOLINT: implicit by design

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  // The value; throws BadResult when there is none.
  T &value() & {
    throwUnlessOk();
    return std::get<T>(state_);
  }
  const T &value() const & {
    throwUnlessOk();
    return std::get<T>(state_);
  }
  T &&value() && {
    throwUnlessOk();
    return std::get<T>(std::move(state_));
  }
  T &operator*() { return value(); }
  const T &operator*() const { return value(); }
  T *operator->() { return &value(); }
  const T *operator->() const { return &value(); }

  // The error; only when !ok().
  const Error &error() const { return std::get<Error>(state_); }

private:
  void throwUnlessOk() const {
    if (!ok()) {
      throw BadResult(error());
    }
  }

  std::variant<T, Error> state_;
};

// --- reading ----------------------------------------------------------------------------------

// Reads a puzzle: R lines of R letters (a square grid), one empty line, then one word per line
// (blank lines ignored, surrounding white space trimmed). Line ends may be "\n" or "\r\n".
// `name` names the input in errors; an error on the grid's shape of an input that has no
// empty line says that it looks like a word list (Mixup). An Error, too, for a grid of more
// than kMaxSide rows or columns, or of more than 65535 distinct letters (naming the line that
// brings one too many). The stream stays open; the caller closes it.
Result<Puzzle> readPuzzle(std::FILE *in, const std::string &name);
// The same from text in memory.
Result<Puzzle> parsePuzzle(std::string_view text, const std::string &name = "puzzle");

// Reads a word list to make a puzzle of: one word per line, blank lines ignored, surrounding
// white space trimmed, every other character a letter. A puzzle is refused, with the mixup
// said.
Result<WordList> readWordList(std::FILE *in, const std::string &name);
Result<WordList> parseWordList(std::string_view text, const std::string &name = "words");

// Reads a mask for a shaped grid: rows of '#' (a cell) and '.' (a hole), or a black-and-white
// PBM picture (plain P1 or raw P4), black pixels the cells.
Result<Mask> parseMask(std::string_view text, const std::string &name = "mask");

// The word list or the mask in the file at path, named by its path in errors; an Error, too,
// for a file that cannot be opened or read ("list.txt: No such file or directory"), or a mask
// file larger than any mask of kMaxSide x kMaxSide cells.
Result<WordList> readWordListFile(const std::string &path);
Result<Mask> readMaskFile(const std::string &path);

// "20x12": 20 columns and 12 rows, each from 1 to kMaxSide; nothing for any other text.
std::optional<Size> parseSize(std::string_view text);

// --- answers ----------------------------------------------------------------------------------

// A list of places, read like a std::vector<Place>. A place is held as one 32-bit number, and
// copies of a list share it: the answers of a word listed twice hold one list.
class Places {
public:
  // Walks the list, a Place at a time.
  class Iterator {
  public:
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::input_iterator_tag; // yields places, not references
    using value_type = Place;
    using difference_type = std::ptrdiff_t;
    using reference = Place;
    using pointer = void;

    Iterator() = default;
    explicit Iterator(const uint32_t *at) : at_(at) {}
    Place operator*() const { return placeOf(*at_); }
    Iterator &operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) { return Iterator(at_++); }
    friend bool operator==(Iterator, Iterator) = default;

  private:
    const uint32_t *at_ = nullptr;
  };
  using value_type = Place;
  using iterator = Iterator;
  using const_iterator = Iterator;

  Places() = default;
  Places(std::initializer_list<Place> places) : Places(std::vector<Place>(places)) {}
  // Throws std::out_of_range for a place whose first cell lies outside every grid.
  explicit Places(const std::vector<Place> &places);
  std::size_t size() const { return codes_ ? codes_->size() : 0; }
  bool empty() const { return size() == 0; }
  Place operator[](std::size_t k) const { return placeOf((*codes_)[k]); }
  Place front() const { return (*this)[0]; }
  Place back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return Iterator(codes_ ? codes_->data() : nullptr); }
  Iterator end() const { return Iterator(codes_ ? codes_->data() + codes_->size() : nullptr); }

  friend bool operator==(const Places &a, const Places &b);
  friend bool operator==(const Places &a, const std::vector<Place> &b);

private:
  friend struct PlaceCodes; // (the stages' fast way in: a place as one number)

  static constexpr uint32_t kDirectionCodes = 8;
  static Place placeOf(uint32_t code) {
    const uint32_t cell = code / kDirectionCodes;
    return {static_cast<int>(cell / kMaxSide), static_cast<int>(cell % kMaxSide),
            static_cast<Direction>(code % kDirectionCodes + 1)};
  }

  std::shared_ptr<const std::vector<uint32_t>> codes_;
};

// A word of the puzzle and every place where it reads, in reading order.
struct Answer {
  Word word;
  Places places;
};

// One answer per word of the puzzle, in the puzzle's order.
using Solution = std::vector<Answer>;

// For each cell of the grid, row after row, whether a found word covers it.
std::vector<bool> coveredCells(const Grid &grid, const Solution &solution);

// How many times the answer's word reads: its places, a palindrome's two readings of the same
// cells counted once.
std::size_t timesRead(const Answer &answer);

// True when the answer's word reads exactly once: one place, or a palindrome's two readings of
// the same cells.
bool occursOnce(const Answer &answer);

// What an audit of a puzzle finds.
struct Audit {
  Solution words;       // each listed word and every place where it reads
  Solution avoided;     // each word of the avoid lists that the grid spells, and where
  WordList allowed;     // words of the avoid lists that the list brings, allowed for that
  std::string leftover; // the letters of the cells that no found word covers, in reading order
};

// True when every word reads exactly once and no avoided word is spelled.
bool passes(const Audit &audit);

} // namespace labkit::wordsearch

#endif
