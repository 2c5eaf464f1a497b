// Puzzle reading: every line of any length, every byte checked, each fault named by line.
#include "puzzle_reader.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Lines of a stream, of any length, without their line ends, numbered from 1.
class LineReader {
public:
  explicit LineReader(std::FILE *in) : in_(in) {}
  LineReader(const LineReader &) = delete;
  LineReader &operator=(const LineReader &) = delete;
  ~LineReader() { std::free(buffer_); }

  // False at the end of the input or on a read error; throws std::bad_alloc when the line
  // does not fit in memory.
  bool next(std::string *line) {
    errno = 0;
    const ssize_t length = getline(&buffer_, &capacity_, in_);
    if (length < 0) {
      if (errno == ENOMEM) {
        throw std::bad_alloc();
      }
      readError_ = std::ferror(in_) != 0 ? errno : 0;
      return false;
    }
    ++number_;
    line->assign(buffer_, static_cast<size_t>(length));
    if (!line->empty() && line->back() == '\n') {
      line->pop_back();
    }
    if (!line->empty() && line->back() == '\r') {
      line->pop_back();
    }
    return true;
  }
  long number() const { return number_; }
  bool failed() const { return std::ferror(in_) != 0; }
  // Why reading failed, in the system's words ("Is a directory").
  std::string failure() const { return readError_ != 0 ? std::strerror(readError_) : "read error"; }

private:
  std::FILE *in_;
  char *buffer_ = nullptr;
  size_t capacity_ = 0;
  long number_ = 0;
  int readError_ = 0;
};

bool isBlank(const std::string &line) {
  for (unsigned char c : line) {
    if (!std::isspace(c)) {
      return false;
    }
  }
  return true;
}

// A byte as it can be shown in a message: itself if printable, otherwise as \xNN.
std::string shown(unsigned char byte) {
  if (std::isprint(byte)) {
    return std::string("'") + static_cast<char>(byte) + "'";
  }
  const char digits[] = "0123456789abcdef";
  return std::string("byte \\x") + digits[byte >> 4] + digits[byte & 15];
}

// What is wrong with a grid row, or "" when it is a row of `side` letters.
std::string rowFault(const std::string &row, size_t side) {
  for (unsigned char c : row) {
    if (!std::isalpha(c)) {
      return shown(c) + " in the grid is not a letter";
    }
  }
  if (row.size() != side) {
    return "row has " + std::to_string(row.size()) + (row.size() == 1 ? " letter" : " letters") +
           ", expected " + std::to_string(side);
  }
  return "";
}

} // namespace

bool readPuzzle(std::FILE *in, const std::string &name, Puzzle *puzzle, std::string *error) {
  LineReader lines(in);
  std::string line;
  auto failFile = [&](const std::string &what) {
    *error = name + ": " + what;
    return false;
  };
  auto fail = [&](const std::string &what) {
    *error = name + ":" + std::to_string(lines.number()) + ": " + what;
    return false;
  };
  auto readFailed = [&] { return failFile(lines.failure()); };

  // The grid: its first row fixes the side.
  if (!lines.next(&line)) {
    return lines.failed() ? readFailed() : failFile("empty grid");
  }
  if (line.empty()) {
    return fail("empty grid: the first line must be the first row of letters");
  }
  const size_t side = line.size();
  if (side > kMaxSide) {
    return fail("grid rows of more than " + std::to_string(kMaxSide) +
                " letters are not supported");
  }
  puzzle->rows.clear();
  do {
    if (line.empty()) {
      return fail("grid has " + std::to_string(puzzle->rows.size()) + " rows, expected " +
                  std::to_string(side) + " (a square)");
    }
    if (const std::string fault = rowFault(line, side); !fault.empty()) {
      return fail(fault);
    }
    puzzle->rows.push_back(line);
  } while (puzzle->rows.size() < side && lines.next(&line));
  if (puzzle->rows.size() < side) {
    return lines.failed() ? readFailed()
                          : fail("grid has " + std::to_string(puzzle->rows.size()) +
                                 " rows, expected " + std::to_string(side) + " (a square)");
  }

  // The empty line, then the words.
  if (!lines.next(&line)) {
    return lines.failed() ? readFailed()
                          : fail("missing the empty line and the words after the grid");
  }
  if (!line.empty()) {
    return fail("expected an empty line after " + std::to_string(side) + " rows; the grid is " +
                std::to_string(side) + " letters wide, so it must be " + std::to_string(side) +
                " rows high");
  }
  puzzle->words.clear();
  while (lines.next(&line)) {
    if (!isBlank(line)) {
      puzzle->words.push_back(line);
    }
  }
  if (lines.failed()) {
    return readFailed();
  }
  if (puzzle->words.empty()) {
    return failFile("no words after the grid");
  }
  return true;
}

bool readWordList(std::FILE *in, const std::string &name, WordList *list, std::string *error) {
  LineReader lines(in);
  std::string line;
  list->words.clear();
  list->lines.clear();
  while (lines.next(&line)) {
    if (isBlank(line)) {
      continue;
    }
    for (unsigned char c : line) {
      if (!std::isalpha(c)) {
        *error = name + ":" + std::to_string(lines.number()) + ": " + shown(c) +
                 " in a word is not a letter";
        return false;
      }
    }
    list->words.push_back(line);
    list->lines.push_back(lines.number());
  }
  if (lines.failed()) {
    *error = name + ": " + lines.failure();
    return false;
  }
  return true;
}
