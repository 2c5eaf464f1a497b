// Feeds arbitrary bytes to word_sorter's line reader: every line comes back whole, without
// its line end ("\n" or "\r\n"), and the words sort in byte order.
#include "../../exercises/sort_words.cpp"
#include "fuzz_support.h"

#include <algorithm>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::FILE *file = openBytes(data, size);
  if (file == nullptr) {
    return 0;
  }
  std::string_view rest(reinterpret_cast<const char *>(data), size);
  char *line = nullptr;
  size_t capacity = 0;
  std::vector<char *> words;
  while (read_line(file, &line, &capacity)) {
    const size_t end = rest.find('\n');
    std::string_view expected = rest.substr(0, end);
    if (end != std::string_view::npos && !expected.empty() && expected.back() == '\r') {
      expected.remove_suffix(1); // the CR of a CR LF line end
    }
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // The line as a C string: up to its first zero byte.
    FUZZ_CHECK(std::string_view(line) == expected.substr(0, expected.find('\0')));
    words.push_back(copy_word(line));
  }
  FUZZ_CHECK(rest.empty());
  std::free(line);
  std::fclose(file);
  std::qsort(words.data(), words.size(), sizeof(char *), myCompare);
  FUZZ_CHECK(std::is_sorted(words.begin(), words.end(),
                            [](const char *a, const char *b) { return std::strcmp(a, b) < 0; }));
  for (char *word : words) {
    std::free(word);
  }
  return 0;
}
