// Reading puzzles and word lists: lines of any length (grid rows bounded as they are read),
// every byte checked, each fault named by its line.
#include "model_internal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace labkit::wordsearch {

namespace {

// How many lines past a fault in the grid are looked at for an empty line, to tell a word
// list given by mistake from a puzzle with a broken grid.
constexpr int kMixupLookahead = 1000;

// The UTF-8 byte order mark, which some editors write at the start of a text file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Lines of a stream without their line ends ("\n" or "\r\n"), numbered from 1, and
// without a byte order mark before the first.
class LineReader {
public:
  explicit LineReader(std::FILE *in) : in_(in) {}

  // The next line, of at most `limit` bytes: false at the end of the input or on a read
  // error. A longer line is read only as far as the limit and marked too long.
  bool next(std::string *line, std::size_t limit = std::string::npos) {
    line->clear();
    tooLong_ = false;
    int c = 0;
    errno = 0;
    while ((c = getc_unlocked(in_)) != EOF && c != '\n') {
      line->push_back(static_cast<char>(c));
      // One byte beyond the limit may be the CR of a CR LF line end.
      if (line->size() > limit && (line->size() > limit + 1 || line->back() != '\r')) {
        tooLong_ = true;
        break;
      }
    }
    if (c == EOF && line->empty()) {
      readError_ = std::ferror(in_) != 0 ? errno : 0;
      return false;
    }
    if (++number_ == 1 && line->starts_with(kByteOrderMark)) {
      line->erase(0, kByteOrderMark.size());
    }
    if (!tooLong_ && !line->empty() && line->back() == '\r') {
      line->pop_back();
    }
    return true;
  }

  long number() const { return number_; }
  bool tooLong() const { return tooLong_; }
  bool failed() const { return std::ferror(in_) != 0; }
  // Why reading failed, in the system's words ("Is a directory").
  std::string failure() const { return readError_ != 0 ? std::strerror(readError_) : "read error"; }

private:
  std::FILE *in_;
  long number_ = 0;
  bool tooLong_ = false;
  int readError_ = 0;
};

bool isBlank(const std::string &line) {
  return std::all_of(line.begin(), line.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string trimmed(const std::string &text) {
  const char *space = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(space);
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(space) - first + 1);
}

// An error about one line of an input: "name:line: what".
Error lineError(const std::string &name, long line, const std::string &what) {
  std::string message = name;
  message += ':';
  message += std::to_string(line);
  message += ": ";
  message += what;
  return {message};
}

// Errors about the input as a whole ("name: what") and about its current line
// ("name:line: what").
class Faults {
public:
  Faults(const std::string &name, const LineReader &lines) : name_(name), lines_(lines) {}

  Error ofInput(const std::string &what) const { return {name_ + ": " + what}; }
  Error ofLine(const std::string &what) const { return lineError(name_, lines_.number(), what); }
  // The read error, if reading stopped on one; otherwise the fault of the current line.
  Error atEnd(const std::string &what) const {
    return lines_.failed() ? ofInput(lines_.failure()) : ofLine(what);
  }

private:
  const std::string &name_;
  const LineReader &lines_;
};

// A longer line is not read further as a grid row or a word: no row or word of kMaxSide
// letters is so long.
constexpr std::size_t kMaxRowBytes = 64 * static_cast<std::size_t>(kMaxSide);

// The most words a list may have: as many as the largest grid has cells.
constexpr std::size_t kMaxWords = static_cast<std::size_t>(kMaxSide) * kMaxSide;

// "invalid UTF-8 at byte 7 (save the file as UTF-8)" for text that is not well-formed UTF-8
// (most often a file saved as Latin-1 or Windows-1252), otherwise "".
std::string utf8Fault(std::string_view text) {
  const std::size_t bad = firstBadUtf8(text);
  return bad == std::string_view::npos
             ? ""
             : "invalid UTF-8 at byte " + std::to_string(bad + 1) + " (save the file as UTF-8)";
}

// True for the first line of a PDF file, given where text is expected.
bool isPdfHeader(const LineReader &lines, const std::string &line) {
  return lines.number() == 1 && line.starts_with("%PDF-");
}

// True for a letter or a hole of a grid row whose characters are all ASCII.
bool isAsciiCell(char c) {
  const char lower = static_cast<char>(c | 0x20);
  return (lower >= 'a' && lower <= 'z') || c == '.';
}

// The number of cells of a grid row (a letter or a '.' hole each), or what is wrong with it. A
// row cut short at the length limit is read up to its last whole character.
Result<std::size_t> rowCells(const std::string &row, bool tooLong) {
  const bool ascii = std::all_of(row.begin(), row.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii) { // the usual grid: a byte a cell
    const auto stray = std::find_if_not(row.begin(), row.end(), isAsciiCell);
    return stray == row.end()
               ? Result<std::size_t>(row.size())
               : Error{firstNonLetter({std::string(1, *stray)}) + " in the grid is not a letter"};
  }
  std::string_view whole = row;
  if (const std::string fault = utf8Fault(row); !fault.empty()) {
    if (!tooLong) {
      return Error{fault};
    }
    whole = whole.substr(0, firstBadUtf8(row));
  }
  std::vector<std::string> letters = lettersOf(whole);
  const std::size_t cells = letters.size();
  std::erase(letters, std::string("."));
  if (const std::string stray = firstNonLetter(letters); !stray.empty()) {
    return Error{stray + " in the grid is not a letter"};
  }
  return cells;
}

// What is wrong with a grid row, or "" when it is a row of `columns` letters.
std::string rowFault(const std::string &row, bool tooLong, std::size_t columns) {
  const Result<std::size_t> cells = rowCells(row, tooLong);
  if (!cells) {
    return cells.error().message;
  }
  if (tooLong || *cells > static_cast<std::size_t>(kMaxSide)) {
    return "row has more than " + counted(static_cast<std::size_t>(kMaxSide), "letter") +
           ", expected " + std::to_string(columns);
  }
  if (*cells != columns) {
    return "row has " + counted(*cells, "letter") + ", expected " + std::to_string(columns);
  }
  return "";
}

// True when no line of the next few is blank: the input reads as a list, not as a grid
// followed by its words.
bool noEmptyLineFollows(LineReader &lines) {
  std::string line;
  for (int k = 0; k < kMixupLookahead && lines.next(&line, kMaxSide); ++k) {
    if (isBlank(line) && !lines.tooLong()) {
      return false;
    }
  }
  return true;
}

// A fault in a row of the grid (a stray character or a length of its own); an input with no
// empty line in sight is a word list given by mistake.
Error rowError(LineReader &lines, const Faults &faults, const std::string &what) {
  Error error = faults.ofLine(what);
  if (!lines.failed() && noEmptyLineFollows(lines)) {
    error.mixup = Mixup::kWordListForPuzzle;
  }
  return error;
}

// The rows up to the empty line after them: the first fixes the width, and every row must
// then have as many letters.
Result<std::vector<std::string>> readGridRows(LineReader &lines, const Faults &faults) {
  std::string line;
  if (!lines.next(&line, kMaxRowBytes)) {
    return lines.failed() ? faults.ofInput(lines.failure()) : faults.ofInput("empty grid");
  }
  if (line.empty()) {
    return faults.ofLine("empty grid: the first line must be the first row of letters");
  }
  if (isPdfHeader(lines, line)) {
    return faults.ofInput("this is a PDF, not a puzzle");
  }
  const Result<std::size_t> first = rowCells(line, lines.tooLong());
  if (lines.tooLong() || (first && *first > static_cast<std::size_t>(kMaxSide))) {
    return faults.ofLine("grid rows of more than " + std::to_string(kMaxSide) +
                         " letters are not supported");
  }
  const std::size_t columns = first ? *first : 0;
  std::vector<std::string> rows;
  do {
    if (isBlank(line) && !lines.tooLong()) {
      return rows.empty()
                 ? faults.ofLine("empty grid: the first line must be the first row of letters")
                 : Result<std::vector<std::string>>(rows);
    }
    if (const std::string fault = rowFault(line, lines.tooLong(), columns); !fault.empty()) {
      return rowError(lines, faults, fault);
    }
    if (rows.size() == static_cast<std::size_t>(kMaxSide)) {
      return faults.ofLine("grids of more than " + std::to_string(kMaxSide) +
                           " rows are not supported");
    }
    rows.push_back(line);
  } while (lines.next(&line, kMaxRowBytes));
  return faults.atEnd("missing the empty line and the words after the grid");
}

// The most distinct letters a grid holds: a cell is a 16-bit code into its alphabet, and code 0
// is the hole's.
constexpr std::size_t kMostGridLetters = UINT16_MAX;

// The index of the row that brings the grid's distinct letters past kMostGridLetters, if one
// does. (An ASCII row brings few letters, each a byte.)
std::optional<std::size_t> rowOfTooManyLetters(const std::vector<std::string> &rows) {
  std::unordered_set<std::string> letters;
  std::array<bool, 128> asciiSeen{};
  std::size_t asciiLetters = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string &row = rows[k];
    if (std::all_of(row.begin(), row.end(), [](char c) { return (c & 0x80) == 0; })) {
      for (const char c : row) {
        if (c != '.' && !std::exchange(asciiSeen[static_cast<unsigned char>(c)], true)) {
          ++asciiLetters;
        }
      }
    } else {
      for (std::string &letter : lettersOf(row)) {
        if (letter != ".") {
          letters.insert(std::move(letter));
        }
      }
    }
    if (letters.size() + asciiLetters > kMostGridLetters) {
      return k;
    }
  }
  return std::nullopt;
}

// The grid of rows read as a grid (of at most kMaxSide rows and columns, all as long), or an
// Error naming the line of the row that brings too many distinct letters. (Counted only when
// Grid::ofRows finds too many, as counting takes as long as reading.)
Result<Grid> gridOfRows(const std::vector<std::string> &rows, const std::string &name) {
  try {
    return Grid::ofRows(rows);
  } catch (const std::length_error &) {
    const std::string what =
        "more than " + std::to_string(kMostGridLetters) + " distinct letters in the grid";
    const std::optional<std::size_t> row = rowOfTooManyLetters(rows);
    return row ? lineError(name, static_cast<long>(*row) + 1, what) : Error{name + ": " + what};
  }
}

// A word list's line: the word, and the clue after a tab if there is one, each trimmed.
Word wordOfLine(const std::string &line, long number) {
  const std::string text = trimmed(line);
  const size_t tab = text.find('\t');
  if (tab == std::string::npos) {
    return Word{text, number};
  }
  return Word{trimmed(text.substr(0, tab)), number, trimmed(text.substr(tab + 1))};
}

// The words up to the end of the input, trimmed, blank lines left out.
Result<WordList> readWords(LineReader &lines, const Faults &faults) {
  WordList words;
  std::string line;
  while (lines.next(&line, kMaxRowBytes)) {
    if (lines.tooLong()) {
      return faults.ofLine("line of more than " + std::to_string(kMaxRowBytes) +
                           " bytes: a word has at most " + std::to_string(kMaxSide) + " letters");
    }
    if (isBlank(line)) {
      continue;
    }
    if (isPdfHeader(lines, line)) { // (a puzzle's words never start on its first line)
      return faults.ofInput("this is a PDF, not a word list");
    }
    if (words.size() == kMaxWords) {
      return faults.ofLine("more than " + std::to_string(kMaxWords) + " words: no grid holds more");
    }
    if (const std::string fault = utf8Fault(line); !fault.empty()) {
      return faults.ofLine(fault);
    }
    words.push_back(wordOfLine(line, lines.number()));
  }
  if (lines.failed()) {
    return faults.ofInput(lines.failure());
  }
  return words;
}

// The grid's cells as match keys, row by row.
using KeyGrid = std::vector<std::vector<std::string>>;

// True when a word's keys read in the grid from some cell in some direction.
bool readsIn(const KeyGrid &grid, const std::vector<std::string> &keys) {
  const auto side = static_cast<int>(grid.size());
  const auto last = static_cast<int>(keys.size()) - 1;
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      for (const Direction direction : kAllDirections) {
        const Place place{r, c, direction};
        const Cell end = place.letter(last);
        bool reads = end.row >= 0 && end.row < side && end.column >= 0 && end.column < side;
        for (int i = 0; reads && i <= last; ++i) {
          const Cell cell = place.letter(i);
          reads = grid[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] ==
                  keys[static_cast<std::size_t>(i)];
        }
        if (reads) {
          return true;
        }
      }
    }
  }
  return false;
}

// How many of the words after a grid are looked for in it, and the largest side looked in:
// a puzzle's grid holds its first words.
constexpr std::size_t kWordsLookedFor = 20;
constexpr std::size_t kLargestSideLookedIn = 200;

// A grid of at least two rows that reads as a puzzle: its rows stand on the first lines,
// equal in length to their count, and more words follow after a blank line, some of which
// read in the grid. (A list of words of one length with a blank line is a list.)
bool looksLikePuzzle(const WordList &words) {
  const std::size_t side = words.empty() ? 0 : lettersOf(words[0].text).size();
  if (side < 2 || words.size() <= side) {
    return false;
  }
  KeyGrid grid;
  for (std::size_t k = 0; k < side; ++k) {
    const std::vector<std::string> letters = lettersOf(words[k].text);
    if (letters.size() != side || !firstNonLetter(letters).empty() ||
        words[k].line != static_cast<long>(k) + 1) {
      return false;
    }
    grid.emplace_back();
    for (const std::string &letter : letters) {
      grid.back().push_back(side <= kLargestSideLookedIn ? matchKey(letter, {}) : "");
    }
  }
  if (words[side].line == static_cast<long>(side) + 1) {
    return false;
  }
  const auto listed = words.begin() + static_cast<long>(side);
  const auto looked = std::min(words.end(), listed + static_cast<long>(kWordsLookedFor));
  return side > kLargestSideLookedIn || std::any_of(listed, looked, [&](const Word &word) {
           return readsIn(grid, matchKeys(word.text, {}));
         });
}

// Runs read over text in memory as a stream.
template <typename Read> auto readText(std::string_view text, Read read) {
  std::string copy(text);
  std::FILE *in = fmemopen(copy.data(), copy.size(), "r");
  if (in == nullptr) {
    throw std::bad_alloc();
  }
  auto result = read(in);
  std::fclose(in);
  return result;
}

} // namespace

Result<Puzzle> readPuzzle(std::FILE *in, const std::string &name) {
  LineReader lines(in);
  const Faults faults(name, lines);
  Result<std::vector<std::string>> rows = readGridRows(lines, faults);
  if (!rows) {
    return rows.error();
  }
  Result<WordList> words = readWords(lines, faults);
  if (!words) {
    return words.error();
  }
  if (words->empty()) {
    return faults.ofInput("no words after the grid");
  }
  // (A word of other characters only reads nowhere, but one of none would be "not found".)
  for (const Word &word : *words) {
    if (wordLetters(word.text).empty()) {
      return lineError(name, word.line, "a word with no letters");
    }
  }
  Result<Grid> grid = gridOfRows(*rows, name);
  if (!grid) {
    return grid.error();
  }
  return Puzzle{std::move(*grid), std::move(*words)};
}

Result<Puzzle> parsePuzzle(std::string_view text, const std::string &name) {
  return readText(text, [&](std::FILE *in) { return readPuzzle(in, name); });
}

Result<WordList> readWordList(std::FILE *in, const std::string &name) {
  LineReader lines(in);
  const Faults faults(name, lines);
  Result<WordList> words = readWords(lines, faults);
  if (!words) {
    return words;
  }
  for (const Word &word : *words) {
    const std::vector<std::string> letters = wordLetters(word.text);
    if (const std::string stray = firstNonLetter(letters); !stray.empty()) {
      // (Words run together on a line with commas are a list written the wrong way.)
      return lineError(name, word.line,
                       stray + " in a word is not a letter" +
                           (stray == "','" ? " (one word per line)" : ""));
    }
    if (letters.empty()) {
      return lineError(name, word.line, "a word with no letters");
    }
  }
  if (looksLikePuzzle(*words)) {
    return Error{name + ": this is a puzzle (a grid, an empty line and words read in it), not a "
                        "word list (without the empty line, it would be one)",
                 Mixup::kPuzzleForWordList};
  }
  return words;
}

Result<WordList> parseWordList(std::string_view text, const std::string &name) {
  return readText(text, [&](std::FILE *in) { return readWordList(in, name); });
}

Result<WordList> readWordListFile(const std::string &path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE *)> in(std::fopen(path.c_str(), "r"),
                                                            std::fclose);
  if (!in) {
    return Error{path + ": " + std::strerror(errno)};
  }
  return readWordList(in.get(), path);
}

} // namespace labkit::wordsearch
