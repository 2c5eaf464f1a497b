// Feeds arbitrary bytes to half_reverser's reader: the message is the first line, whole, and
// without its line end ("\n" or "\r\n").
#include "../../exercises/reverse_half.cpp"
#include "fuzz_support.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::FILE *file = openBytes(data, size);
  if (file == nullptr) {
    return 0;
  }
  char *word = nullptr;
  size_t capacity = 0;
  const ssize_t length = read_message(file, &word, &capacity);
  std::fclose(file);
  const auto *newline = static_cast<const uint8_t *>(std::memchr(data, '\n', size));
  size_t expected = newline == nullptr ? size : static_cast<size_t>(newline - data);
  if (newline != nullptr && expected > 0 && data[expected - 1] == '\r') {
    --expected; // the CR of a CR LF line end
  }
  FUZZ_CHECK(length == static_cast<ssize_t>(expected));
  FUZZ_CHECK(std::memcmp(word, data, expected) == 0);
  std::free(word);
  return 0;
}
