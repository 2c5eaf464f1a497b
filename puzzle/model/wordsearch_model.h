// The word-search model that every stage shares: directions, cells and places, the grid of
// letters, and the words.
#ifndef LABKIT_WORDSEARCH_MODEL_H
#define LABKIT_WORDSEARCH_MODEL_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// Everything about a direction, one row each in the order of the enum. (In the header, so that
// the cell arithmetic of the inner loops inlines.)
struct DirectionFacts {
  std::string_view name;
  Step step;
  Direction direction;
  Direction opposite;
};

inline constexpr DirectionFacts kDirectionFacts[] = {
    {"right", {0, 1}, Direction::kRight, Direction::kLeft},
    {"left", {0, -1}, Direction::kLeft, Direction::kRight},
    {"down", {1, 0}, Direction::kDown, Direction::kUp},
    {"up", {-1, 0}, Direction::kUp, Direction::kDown},
    {"down-right", {1, 1}, Direction::kDownRight, Direction::kUpLeft},
    {"up-left", {-1, -1}, Direction::kUpLeft, Direction::kDownRight},
    {"up-right", {-1, 1}, Direction::kUpRight, Direction::kDownLeft},
    {"down-left", {1, -1}, Direction::kDownLeft, Direction::kUpRight},
};

inline const DirectionFacts &factsOf(Direction direction) {
  return kDirectionFacts[static_cast<std::size_t>(direction) - 1];
}

inline Step stepOf(Direction direction) { return factsOf(direction).step; }

// "right", "left", "down", "up", "down-right", "up-left", "up-right" or "down-left".
inline std::string_view nameOf(Direction direction) { return factsOf(direction).name; }

inline Direction opposite(Direction direction) { return factsOf(direction).opposite; }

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

// Positions along one axis: begin to end - 1.
struct Span {
  int begin, end;
};

// The positions in [0, side) from which `length` letters stay inside it, moving by step
// (-1, 0 or 1).
inline Span fittingStarts(int step, int length, int side) {
  return step > 0 ? Span{0, side - length + 1} : step < 0 ? Span{length - 1, side} : Span{0, side};
}

// Where a word reads: the cell of its first letter and the direction of the rest.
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

// The letters that readers of the letters' script commonly write, in code point order (a to z
// for Latin, а to я and ё for Cyrillic: the exemplar letters of the language most likely
// written in it); empty when the letters are of several scripts, or the script has none or
// more than `most` (Han, Hangul).
std::vector<std::string> commonLettersOfScript(const std::vector<std::string> &letters,
                                               std::size_t most);

// True for an ISO 639 language code that ICU knows ("tr", "fr").
bool isKnownLanguage(std::string_view code);

// True for the languages whose dotted and dotless i fold apart (Turkish, Azerbaijani).
bool foldsTurkishI(std::string_view code);

// The offset of the first byte of text that is not part of well-formed UTF-8, or npos.
std::size_t firstBadUtf8(std::string_view text);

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

// The form under which letters match: equal keys, equal letters.
std::string matchKey(std::string_view letter, const Matching &matching);

// A word's letters (wordLetters) as their match keys.
std::vector<std::string> matchKeys(std::string_view word, const Matching &matching);

// The columns a letter takes in a terminal: 2 for wide East Asian letters, otherwise 1.
int displayWidth(std::string_view letter);

// True for a letter of a script written from right to left (Hebrew, Arabic).
bool readsRightToLeft(std::string_view letter);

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

// "1 row", "2 rows": a count and its noun, for messages.
std::string counted(std::size_t count, const std::string &noun);

} // namespace labkit::wordsearch

#endif
