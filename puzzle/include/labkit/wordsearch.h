// labkit word search: read, solve, make and render word-search puzzles.
//
// Every function reports bad input as a value: a Result holds either what was asked for or an
// Error, one line that names the input and, where there is one, its line ("words.txt:3: ' '
// in a word is not a letter"). Nothing here prints, exits or keeps state between calls.
// Running out of memory throws std::bad_alloc; only the model's Grid and Places, and
// Result::value() throw otherwise, as they say, for what a caller hands them directly. Link with
// labkit::wordsearch (CMake) or `pkg-config --libs labkit-wordsearch`.
#ifndef LABKIT_WORDSEARCH_H
#define LABKIT_WORDSEARCH_H

#include "wordsearch_model.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace labkit::wordsearch {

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

// --- solving ----------------------------------------------------------------------------------

// A list of places, read like a std::vector<Place>. A place is held as one 32-bit number, and
// copies of a list share it: the answers of a word listed twice hold one list.
class Places {
public:
  // A place as one number, in the same order as readsBefore: its first cell, then its
  // direction. Every place that starts in a grid of at most kMaxSide rows and columns has one.
  static uint32_t code(const Place &place) {
    return (static_cast<uint32_t>(place.row) * kMaxSide + static_cast<uint32_t>(place.column)) *
               kDirectionCodes +
           static_cast<uint32_t>(place.direction) - 1;
  }
  static Place ofCode(uint32_t code) {
    const uint32_t cell = code / kDirectionCodes;
    return {static_cast<int>(cell / kMaxSide), static_cast<int>(cell % kMaxSide),
            static_cast<Direction>(code % kDirectionCodes + 1)};
  }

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
    Place operator*() const { return ofCode(*at_); }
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
  // The list of the places of these codes.
  static Places ofCodes(std::vector<uint32_t> codes);

  std::size_t size() const { return codes_ ? codes_->size() : 0; }
  bool empty() const { return size() == 0; }
  Place operator[](std::size_t k) const { return ofCode((*codes_)[k]); }
  Place front() const { return (*this)[0]; }
  Place back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return Iterator(codes_ ? codes_->data() : nullptr); }
  Iterator end() const { return Iterator(codes_ ? codes_->data() + codes_->size() : nullptr); }

  friend bool operator==(const Places &a, const Places &b);
  friend bool operator==(const Places &a, const std::vector<Place> &b);

private:
  static constexpr uint32_t kDirectionCodes = 8;

  std::shared_ptr<const std::vector<uint32_t>> codes_;
};

// A word of the puzzle and every place where it reads, in reading order.
struct Answer {
  Word word;
  Places places;
};

// One answer per word of the puzzle, in the puzzle's order.
using Solution = std::vector<Answer>;

// Every place where each word reads, its letters (wordLetters: spaces, hyphens and
// apostrophes left out) matched as `matching` says: one place per cell of its first letter and
// direction (a one-letter word once per cell, to the right). No word reads across a hole; a
// word with anything but letters reads nowhere (firstNonLetter says why).
Solution solve(const Puzzle &puzzle, const Matching &matching = {});

// For each cell of the grid, row after row, whether a found word covers it.
std::vector<bool> coveredCells(const Grid &grid, const Solution &solution);

// How many times the answer's word reads: its places, a palindrome's two readings of the same
// cells counted once.
std::size_t timesRead(const Answer &answer);

// True when the answer's word reads exactly once: one place, or a palindrome's two readings of
// the same cells.
bool occursOnce(const Answer &answer);

// --- auditing ---------------------------------------------------------------------------------

// What an audit of a puzzle finds.
struct Audit {
  Solution words;       // each listed word and every place where it reads
  Solution avoided;     // each word of the avoid lists that the grid spells, and where
  WordList allowed;     // words of the avoid lists that the list brings, allowed for that
  std::string leftover; // the letters of the cells that no found word covers, in reading order
};

// Audits a puzzle: where each word reads, which words of `avoid` the grid spells in any
// direction (those that are listed words, or lie inside one, are the list's own and left out),
// and the leftover letters (a hidden message).
Audit auditPuzzle(const Puzzle &puzzle, const WordList &avoid, const Matching &matching = {});

// The words of `avoid` that a puzzle of these words must not spell: all but those that are
// listed words or lie inside one, either way (the list brings them).
WordList avoidedWords(const WordList &avoid, const WordList &words, const Matching &matching);

// True when every word reads exactly once and no avoided word is spelled.
bool passes(const Audit &audit);

// The avoid list that comes with the library: offensive English words (the List of Dirty,
// Naughty, Obscene, and Otherwise Bad Words, CC BY 4.0, installed beside it).
const WordList &defaultAvoidList();

// --- making -----------------------------------------------------------------------------------

struct MakeOptions {
  int side = 0;      // the rows (and columns); 0: the smallest that the words fill at most half of
  int columns = 0;   // 0: as many as the rows
  std::string shape; // a built-in shape (shapeNames) cut out of the grid; "": none
  Mask mask;         // the cells to fill, which fix the size; empty: every cell
  uint64_t seed = 0;
  DirectionSet directions = directionSets().front(); // all eight
  LetterCase letterCase = LetterCase::kUpper;
  std::string fill; // the fill letters; "": the words' own, as often as they occur in them
  Matching matching;
  // Words that no reading of the grid may spell (but the list's own). None given: the
  // library's own list (defaultAvoidList), as the command line has it; an empty list: none.
  std::optional<WordList> avoid;
  std::string message; // spelled by the first cells that no word takes, in reading order
};

// A puzzle of the words in which every word occurs exactly once (proved by the solver, with
// options.matching) and the fill letters spell no listed word; no word crosses a hole. The
// grid is in options.letterCase, the words as given. The same words, options and seed make
// the same puzzle on every machine. `name` names the list in errors. An Error for options
// that frame no grid (a side or columns outside 0 to kMaxSide, a mask of more rows or columns
// or of rows of different lengths, no direction or one cast from a number, an unknown shape),
// for words, fill letters or a message of anything but letters, and for words that no try
// placed (the Error's sizeThatWorks and otherFillMightWork say what might).
Result<Puzzle> makePuzzle(const WordList &words, const MakeOptions &options,
                          const std::string &name = "words");

// --- rendering --------------------------------------------------------------------------------

enum class Format {
  kText, // the answers and the grid of found letters; the puzzle as readPuzzle reads it
  kSvg,  // a picture: the answer key, or the puzzle sheet
  kHtml, // a web page around the picture, ready to print
  kJson, // the answers, for tools (no sheet)
  kIpuz, // the puzzle with its answers in the ipuz word-search format, for puzzle programs
  kPlay, // a web page to play the puzzle on, by pointer, touch, keyboard or screen reader
  kPdf,  // a printed page (the key, or the sheet with a header and the word list), as PDF
  kPng,  // the same page as a PNG picture
};

// The format of that name ("text", "svg", "html", "json", "ipuz", "play", "pdf", "png"), if any.
std::optional<Format> formatNamed(std::string_view name);

struct RenderOptions {
  bool highlight = false; // text: every letter, the found ones in colour, for a terminal
  // Printed pages (PDF, PNG):
  std::string paper = "a4";      // a4, letter, a5, 6x9in or 8.5x11in; another is an Error
  std::string title;             // "": "Word search"
  bool nameLine = false;         // a "Name: ____ Date: ____" line under the title
  bool listInGivenOrder = false; // the word list as given, not alphabetical
  bool hideList = false;         // no word list
  bool largePrint = false;       // letters of at least 18 points; more pages, not smaller ones
  std::string font;              // an installed font family (else an Error); "": DejaVu Sans
  bool outlinedKey = false;      // the key's capsules outlined in black, not filled in colour
  bool dimFill = false;          // the key's letters of no word in grey
  // The sheets that hold the answers (ipuz, play, the instructions of a printed page) find
  // them as this says.
  Matching matching;
};

// The answer key of a solved puzzle in a format, whole; an Error where streamAnswers gives one.
Result<std::string> renderAnswers(const Puzzle &puzzle, const Solution &solution, Format format,
                                  const RenderOptions &options = {});

// Where output goes as it is made, a piece at a time: true when the piece was taken, false to
// stop.
using ByteSink = std::function<bool(std::string_view)>;

// renderAnswers' output handed to sink in pieces as it is written, so that the answers of a
// large puzzle are never held whole as text: true when the sink took every piece, false when it
// refused one. An Error (and nothing handed to sink) for a Format value that names no format,
// for a solution with a place that does not read in the puzzle's grid (another puzzle's), or
// for a printed page that cannot be drawn: an unknown paper or font, letters too small to read
// (under 3 points, or large print's 18), more pages than a PNG picture holds.
Result<bool> streamAnswers(const Puzzle &puzzle, const Solution &solution, Format format,
                           const ByteSink &sink, const RenderOptions &options = {});

// The puzzle for people to solve; an Error for a Format value of no format or one that has no
// sheet (JSON), or for a printed page that cannot be drawn (as streamAnswers says).
Result<std::string> renderSheet(const Puzzle &puzzle, Format format,
                                const RenderOptions &options = {});

// An audit's report: text (a line per word, per avoided word spelled, the leftover letters and
// a verdict) or JSON; an Error for the picture formats and a Format value of no format.
Result<std::string> renderAudit(const Audit &audit, Format format);

} // namespace labkit::wordsearch

#endif
