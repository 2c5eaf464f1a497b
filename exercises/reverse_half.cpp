// half_reverser: reads one line of text and prints its first half backwards. Lengths count
// bytes, so a character encoded in several bytes counts as several.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main() {
  std::printf("Enter a message: ");
  char *word = nullptr;
  size_t capacity = 0;
  errno = 0;
  const ssize_t read = getline(&word, &capacity, stdin);
  if (read == -1 && (errno == ENOMEM || std::ferror(stdin))) {
    std::fputs(errno == ENOMEM ? "half_reverser: out of memory\n"
                               : "half_reverser: cannot read standard input\n",
               stderr);
    std::free(word);
    return 1;
  }
  // The message is the line without its line end; a last line may have none, and empty
  // input is an empty message. The middle byte of an odd length belongs to the second half.
  ssize_t length = read == -1 ? 0 : read;
  if (length > 0 && word[length - 1] == '\n') {
    --length;
  }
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
