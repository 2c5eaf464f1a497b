// avg: prints the average of the integers written one per line in the text file named on
// the command line.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

enum class LineKind { Number, Blank, NotANumber, OutOfRange };

// Classifies one line (its line end included or not): a blank line, or one integer with an
// optional sign and optional white space around it, which is stored in *value.
LineKind parse_line(const char *line, size_t length, int32_t *value) {
  size_t i = 0;
  while (i < length && std::isspace(static_cast<unsigned char>(line[i]))) {
    ++i;
  }
  if (i == length) {
    return LineKind::Blank;
  }
  const bool negative = line[i] == '-';
  if (line[i] == '-' || line[i] == '+') {
    ++i;
  }
  const size_t firstDigit = i;
  int64_t magnitude = 0;
  for (; i < length && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
    if (magnitude <= int64_t{INT32_MAX} + 1) { // past 2^31 no sign brings it in range
      magnitude = magnitude * 10 + (line[i] - '0');
    }
  }
  const bool anyDigit = i > firstDigit;
  while (i < length && std::isspace(static_cast<unsigned char>(line[i]))) {
    ++i;
  }
  if (!anyDigit || i != length) {
    return LineKind::NotANumber;
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) {
    return LineKind::OutOfRange;
  }
  *value = static_cast<int32_t>(signedValue);
  return LineKind::Number;
}

} // namespace

// Reads every line of fp, of any length, and appends the integer each non-blank line holds to
// numbers. A line that holds anything else is reported on standard error with the file name
// and line number, and the result is false. Throws std::bad_alloc when memory runs out.
bool read_numbers(std::FILE *fp, const char *fileName, std::vector<int32_t> *numbers) {
  char *line = nullptr;
  size_t capacity = 0;
  long lineNumber = 0;
  bool ok = true;
  bool outOfMemory = false;
  int readError = 0;
  while (ok) {
    errno = 0;
    const ssize_t length = getline(&line, &capacity, fp);
    if (length == -1) {
      outOfMemory = errno == ENOMEM; // getline could not grow its buffer
      readError = errno;
      break;
    }
    ++lineNumber;
    int32_t value = 0;
    switch (parse_line(line, static_cast<size_t>(length), &value)) {
    case LineKind::Number:
      try {
        numbers->push_back(value);
      } catch (const std::bad_alloc &) {
        outOfMemory = true; // reported once line is released
        ok = false;
      }
      break;
    case LineKind::Blank:
      break;
    case LineKind::NotANumber:
      std::fprintf(stderr, "avg: %s:%ld: not a number\n", fileName, lineNumber);
      ok = false;
      break;
    case LineKind::OutOfRange:
      std::fprintf(stderr, "avg: %s:%ld: number out of range\n", fileName, lineNumber);
      ok = false;
      break;
    }
  }
  std::free(line);
  if (outOfMemory) {
    throw std::bad_alloc();
  }
  if (ok && std::ferror(fp)) {
    // The system's reason, such as "Is a directory".
    std::fprintf(stderr, "avg: %s: %s\n", fileName,
                 readError != 0 ? std::strerror(readError) : "read error");
    ok = false;
  }
  return ok;
}

// Stores in *result the average of the numbers in fp, summed in double precision. False,
// with the reason on standard error, when a line is not a number or there is no number.
bool average(std::FILE *fp, const char *fileName, double *result) {
  std::vector<int32_t> numbers;
  if (!read_numbers(fp, fileName, &numbers)) {
    return false;
  }
  if (numbers.empty()) {
    std::fprintf(stderr, "avg: %s: no numbers\n", fileName);
    return false;
  }
  double sum = 0.0;
  for (int32_t number : numbers) {
    sum += static_cast<double>(number);
  }
  *result = sum / static_cast<double>(numbers.size());
  return true;
}

int main(int argc, char *argv[]) {
  if (argc != 2) {
    std::printf("Usage: ./avg <input_file>\n");
    return 1;
  }
  std::FILE *input = std::fopen(argv[1], "r");
  if (input == nullptr) {
    std::fprintf(stderr, "Problem opening file %s\n", argv[1]);
    return 1;
  }
  double result = 0.0;
  bool ok = false;
  try {
    ok = average(input, argv[1], &result);
  } catch (const std::bad_alloc &) {
    std::fputs("avg: out of memory\n", stderr);
  }
  std::fclose(input);
  if (!ok) {
    return 1;
  }
  std::printf("The average is %g\n", result);

  // Output lost to a full disk is a failure; a reader that went away needs no message.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("avg: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
