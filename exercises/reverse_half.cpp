// half_reverser: reads one line of text and prints its first half backwards. Lengths count
// bytes, so a character encoded in several bytes counts as several.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads one line of any length from in into *word and returns the length of the message: the
// line without its line end, "\n" or "\r\n" (a last line may have none; a lone "\r" elsewhere
// is text), 0 for empty input, or -1 when the line cannot be read (errno tells why).
ssize_t read_message(std::FILE *in, char **word, size_t *capacity) {
  errno = 0;
  const ssize_t read = getline(word, capacity, in);
  if (read == -1) {
    return errno == ENOMEM || std::ferror(in) ? -1 : 0;
  }
  if (read == 0 || (*word)[read - 1] != '\n') {
    return read;
  }
  return read > 1 && (*word)[read - 2] == '\r' ? read - 2 : read - 1;
}

} // namespace

int main() {
  std::printf("Enter a message: ");
  char *word = nullptr;
  size_t capacity = 0;
  const ssize_t length = read_message(stdin, &word, &capacity);
  if (length == -1) {
    std::fputs(errno == ENOMEM ? "half_reverser: out of memory\n"
                               : "half_reverser: cannot read standard input\n",
               stderr);
    std::free(word);
    return 1;
  }
  // The middle byte of an odd length belongs to the second half.
  const ssize_t sizeHalf = length / 2;

  std::printf("Reversal of first half: ");
  for (const char *indexp = word + sizeHalf; indexp != word;) {
    --indexp;
    std::putchar(*indexp);
  }
  std::putchar('\n');
  std::free(word);

  // Output lost to a full disk is a failure; a reader that went away needs no message.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("half_reverser: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
