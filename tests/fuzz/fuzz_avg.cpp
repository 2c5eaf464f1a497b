// Feeds arbitrary bytes to avg's line reader and compares the numbers it keeps with a
// reference reading of the same lines.
#include "../../exercises/average_corrected.cpp"
#include "fuzz_support.h"

#include <string_view>

namespace {

// The reference: per line, white space around one optionally signed decimal integer that
// fits in 32 bits, or a blank line. Anything else makes the whole file invalid.
bool referenceNumbers(std::string_view bytes, std::vector<int32_t> *numbers) {
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!line.empty() && isSpace(line.front())) {
      line.remove_prefix(1);
    }
    while (!line.empty() && isSpace(line.back())) {
      line.remove_suffix(1);
    }
    if (line.empty()) {
      continue;
    }
    std::string digits(line);
    if (digits[0] == '+' || digits[0] == '-') {
      digits.erase(0, 1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > 10) {
      return false;
    }
    const int64_t value = std::stoll(digits) * (line[0] == '-' ? -1 : 1);
    if (value < INT32_MIN || value > INT32_MAX) {
      return false;
    }
    numbers->push_back(static_cast<int32_t>(value));
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::FILE *file = openBytes(data, size);
  if (file == nullptr) {
    return 0;
  }
  std::vector<int32_t> numbers;
  const bool ok = read_numbers(file, "fuzz", &numbers);
  std::fclose(file);
  std::vector<int32_t> expected;
  const bool expectedOk =
      referenceNumbers(std::string_view(reinterpret_cast<const char *>(data), size), &expected);
  FUZZ_CHECK(ok == expectedOk);
  FUZZ_CHECK(!ok || numbers == expected);
  return 0;
}
