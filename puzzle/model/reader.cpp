// Reading puzzles and word lists: lines of any length (grid rows bounded as they are read),
// every byte checked, each fault named by its line.
#include "labkit/wordsearch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>

namespace labkit::wordsearch {

namespace {

// How many lines past a fault in the grid are looked at for an empty line, to tell a word
// list given by mistake from a puzzle with a broken grid.
constexpr int kMixupLookahead = 1000;

// Lines of a stream without their line ends ("\n" or "\r\n"), numbered from 1.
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
    ++number_;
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

// "1 row", "2 rows".
std::string counted(std::size_t count, const std::string &noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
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

// What is wrong with a grid row, or "" when it is a row of `side` letters.
std::string rowFault(const std::string &row, bool tooLong, std::size_t side) {
  if (const std::string stray = firstNonLetter(row); !stray.empty()) {
    return stray + " in the grid is not a letter";
  }
  if (tooLong) {
    return "row has more than " + counted(static_cast<std::size_t>(kMaxSide), "letter") +
           ", expected " + std::to_string(side);
  }
  if (row.size() != side) {
    return "row has " + counted(row.size(), "letter") + ", expected " + std::to_string(side);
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

// The first row fixes the side; every row must then have side letters, side rows in all.
Result<std::vector<std::string>> readGridRows(LineReader &lines, const Faults &faults) {
  std::string line;
  if (!lines.next(&line, kMaxSide)) {
    return lines.failed() ? faults.ofInput(lines.failure()) : faults.ofInput("empty grid");
  }
  if (line.empty()) {
    return faults.ofLine("empty grid: the first line must be the first row of letters");
  }
  if (lines.tooLong()) {
    return faults.ofLine("grid rows of more than " + std::to_string(kMaxSide) +
                         " letters are not supported");
  }
  const std::size_t side = line.size();
  const std::string tooFewRows = ", expected " + std::to_string(side) + " (a square)";
  std::vector<std::string> rows;
  do {
    if (isBlank(line) && !lines.tooLong()) {
      return faults.ofLine("grid has " + counted(rows.size(), "row") + tooFewRows);
    }
    if (const std::string fault = rowFault(line, lines.tooLong(), side); !fault.empty()) {
      return rowError(lines, faults, fault);
    }
    rows.push_back(line);
  } while (rows.size() < side && lines.next(&line, kMaxSide));
  if (rows.size() < side) {
    return faults.atEnd("grid has " + counted(rows.size(), "row") + tooFewRows);
  }
  return rows;
}

// The empty (or blank) line after the grid.
std::optional<Error> readSeparator(LineReader &lines, const Faults &faults, std::size_t side) {
  std::string line;
  if (!lines.next(&line)) {
    return faults.atEnd("missing the empty line and the words after the grid");
  }
  if (!isBlank(line)) {
    return faults.ofLine("expected an empty line after " + counted(side, "row") + "; the grid is " +
                         counted(side, "letter") + " wide, so it must be " + counted(side, "row") +
                         " high");
  }
  return std::nullopt;
}

// The words up to the end of the input, trimmed, blank lines left out.
Result<WordList> readWords(LineReader &lines, const Faults &faults) {
  WordList words;
  std::string line;
  while (lines.next(&line)) {
    if (!isBlank(line)) {
      words.push_back(Word{trimmed(line), lines.number()});
    }
  }
  if (lines.failed()) {
    return faults.ofInput(lines.failure());
  }
  return words;
}

// A grid of at least two rows that reads as a puzzle: its rows stand on the first lines,
// equal in length to their count, and more words follow after a blank line.
bool looksLikePuzzle(const WordList &words) {
  const std::size_t side = words.empty() ? 0 : words[0].text.size();
  if (side < 2 || words.size() <= side) {
    return false;
  }
  for (std::size_t k = 0; k < side; ++k) {
    if (words[k].text.size() != side || words[k].line != static_cast<long>(k) + 1) {
      return false;
    }
  }
  return words[side].line > static_cast<long>(side) + 1;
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
  if (auto error = readSeparator(lines, faults, rows->size())) {
    return *error;
  }
  Result<WordList> words = readWords(lines, faults);
  if (!words) {
    return words.error();
  }
  if (words->empty()) {
    return faults.ofInput("no words after the grid");
  }
  return Puzzle{Grid::ofRows(*rows), std::move(*words)};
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
    if (const std::string stray = firstNonLetter(word.text); !stray.empty()) {
      return lineError(name, word.line, stray + " in a word is not a letter");
    }
  }
  if (looksLikePuzzle(*words)) {
    return Error{name + ": this is a puzzle (a grid, an empty line and words), not a word list",
                 Mixup::kPuzzleForWordList};
  }
  return words;
}

Result<WordList> parseWordList(std::string_view text, const std::string &name) {
  return readText(text, [&](std::FILE *in) { return readWordList(in, name); });
}

} // namespace labkit::wordsearch
