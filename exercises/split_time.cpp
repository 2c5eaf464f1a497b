// time_splitter: prints a number of seconds, given on the command line, as the time of day
// hh:mm:ss it reaches, wrapped at one day.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Stores the hours, minutes and seconds of total_sec modulo one day. Truncating division:
// a negative count gives components that are zero or negative.
void split_time(int64_t total_sec, int32_t *hr, int32_t *min, int32_t *sec) {
  total_sec %= 86400;
  *hr = static_cast<int32_t>(total_sec / 3600);
  total_sec %= 3600;
  *min = static_cast<int32_t>(total_sec / 60);
  *sec = static_cast<int32_t>(total_sec % 60);
}

int main(int argc, char *argv[]) {
  if (argc < 2) {
    std::fputs("Usage: ./time_splitter <seconds>\n", stderr);
    return 1;
  }
  // Leading white space and a sign are allowed, and anything after the digits is ignored
  // ("90s" is 90), but there must be digits, and they must fit in 64 bits.
  char *end = nullptr;
  errno = 0;
  const long long total_sec = std::strtoll(argv[1], &end, 10);
  if (end == argv[1]) {
    std::fputs("time_splitter: the argument is not a number\n", stderr);
    return 1;
  }
  if (errno == ERANGE) {
    std::fputs("time_splitter: the number does not fit in 64 bits\n", stderr);
    return 1;
  }

  int32_t hr = 0;
  int32_t min = 0;
  int32_t sec = 0;
  int32_t *hrp = &hr;
  int32_t *minp = &min;
  int32_t *secp = &sec;
  split_time(total_sec, hrp, minp, secp);
  std::printf("%.2d:%.2d:%.2d\n", hr, min, sec);

  // Output lost to a full disk is a failure; a reader that went away needs no message.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("time_splitter: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
