// error_numberer: prints three error messages numbered by a counter that keeps its value
// from one call to the next.
#include <cerrno>
#include <cstdio>

// Prints "Error <n>: <text>", where n counts the calls so far, starting at 1.
void print_error(const char *text) {
  static int n = 1; // lives for the whole run; only this function sees it
  std::printf("Error %d: %s\n", n, text);
  ++n;
}

int main() {
  print_error("Test 1");
  print_error("Test 2");
  print_error("Test 3");

  // Output lost to a full disk is a failure; a reader that went away needs no message.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("error_numberer: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
