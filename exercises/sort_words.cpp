// word_sorter: reads up to 100 words, one per line, until an empty line or the end of the
// input, and prints them in ascending byte order on one line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxWords = 100;

[[noreturn]] void exit_out_of_memory() {
  std::fputs("word_sorter: out of memory\n", stderr);
  std::exit(1);
}

// Reads one line of any length from in into *line and cuts its line end, if it has one: "\n"
// or "\r\n" (a lone "\r" elsewhere is text). False at the end of the input.
bool read_line(std::FILE *in, char **line, size_t *capacity) {
  errno = 0;
  const ssize_t length = getline(line, capacity, in);
  if (length == -1) {
    if (errno == ENOMEM) {
      exit_out_of_memory();
    }
    return false;
  }
  if (length > 0 && (*line)[length - 1] == '\n') {
    const bool crlf = length > 1 && (*line)[length - 2] == '\r';
    (*line)[length - (crlf ? 2 : 1)] = '\0';
  }
  return true;
}

// A heap copy of text at exactly its length plus the terminating zero byte.
char *copy_word(const char *text) {
  const size_t bytes = std::strlen(text) + 1;
  auto *copy = static_cast<char *>(std::malloc(bytes));
  if (copy == nullptr) {
    exit_out_of_memory();
  }
  std::memcpy(copy, text, bytes);
  return copy;
}

} // namespace

// Orders two entries of the word table by the strings they point to, byte by byte as
// unsigned values.
int myCompare(const void *first, const void *second) {
  return std::strcmp(*static_cast<char *const *>(first), *static_cast<char *const *>(second));
}

int main() {
  char *words[kMaxWords];
  int count = 0;
  char *line = nullptr;
  size_t capacity = 0;
  // A line is one word, spaces included; a zero byte ends its text like an empty line would.
  while (count < kMaxWords) {
    std::printf("Enter word: ");
    if (!read_line(stdin, &line, &capacity) || line[0] == '\0') {
      break;
    }
    words[count++] = copy_word(line);
  }
  std::free(line);
  const bool readFailed = std::ferror(stdin) != 0;

  if (!readFailed) {
    std::qsort(words, static_cast<size_t>(count), sizeof(char *), myCompare);
    std::printf("In sorted order: ");
    for (int i = 0; i < count; ++i) {
      std::printf("%s ", words[i]);
    }
  }
  for (int i = 0; i < count; ++i) {
    std::free(words[i]);
  }
  if (readFailed) {
    std::fputs("word_sorter: cannot read standard input\n", stderr);
    return 1;
  }

  // Output lost to a full disk is a failure; a reader that went away needs no message.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("word_sorter: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
