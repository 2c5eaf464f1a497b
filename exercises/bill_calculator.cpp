// bill_breaker: reads a whole-dollar amount and prints how many $20, $10, $5 and $1 bills
// pay it, taking as many of each bill as fit before going on to the next smaller one.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

// Reads an integer as scanf's "%d" does (white space skipped, an optional sign, decimal
// digits), leaving what follows unread. False when there is none or it needs more than
// 32 bits; then *outOfRange tells which.
bool read_int(std::FILE *in, int32_t *value, bool *outOfRange) {
  int c = std::getc(in);
  while (c != EOF && std::isspace(c)) {
    c = std::getc(in);
  }
  const bool negative = c == '-';
  if (c == '-' || c == '+') {
    c = std::getc(in);
  }
  int64_t magnitude = 0;
  bool anyDigit = false;
  while (c != EOF && std::isdigit(c)) {
    anyDigit = true;
    if (magnitude <= int64_t{INT32_MAX} + 1) { // past 2^31 no sign brings it in range
      magnitude = magnitude * 10 + (c - '0');
    }
    c = std::getc(in);
  }
  std::ungetc(c, in);
  const int64_t signedValue = negative ? -magnitude : magnitude;
  *outOfRange = anyDigit && (signedValue < INT32_MIN || signedValue > INT32_MAX);
  *value = static_cast<int32_t>(signedValue);
  return anyDigit && !*outOfRange;
}

} // namespace

int main() {
  std::printf("Enter a dollar amount: ");
  int32_t amount = 0;
  bool outOfRange = false;
  if (!read_int(stdin, &amount, &outOfRange)) {
    std::fprintf(stderr, "bill_breaker: %s\n",
                 outOfRange ? "number out of range" : "expected an integer");
    return 1;
  }

  // Truncating division: a negative amount gives counts that are zero or negative.
  int32_t bills = amount / 20;
  std::printf("$20 bills: %d\n", bills);
  amount %= 20;
  bills = amount / 10;
  std::printf("$10 bills: %d\n", bills);
  amount %= 10;
  bills = amount / 5;
  std::printf("$5 bills: %d\n", bills);
  amount %= 5;
  std::printf("$1 bills: %d\n", amount);

  // Output lost to a full disk is a failure; a reader that went away needs no message.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("bill_breaker: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
