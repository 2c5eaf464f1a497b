// last_match_finder: builds a fixed list of eight numbered, marked nodes, asks for a number
// and reports the marker of the node nearest the tail that holds it.
#include "linked_list.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

void free_list(node *list) {
  while (list != nullptr) {
    node *next = list->next;
    std::free(list);
    list = next;
  }
}

} // namespace

// The last node, following next from the head, that holds value; NULL when none does.
node *find_last(node *list, int32_t value) {
  node *last_match = nullptr;
  for (node *current = list; current != nullptr; current = current->next) {
    if (current->value == value) {
      last_match = current;
    }
  }
  return last_match;
}

int main() {
  struct {
    int32_t value;
    char marker;
  } const entries[] = {{5, 'a'}, {10, 'b'}, {4, 'c'}, {10, 'd'},
                       {5, 'e'}, {7, 'f'},  {5, 'g'}, {3, 'h'}};
  node *list = nullptr;
  for (const auto &entry : entries) {
    list = add_to_list(list, entry.value, entry.marker);
  }

  std::printf("Enter number you want to search for:");
  int32_t value = 0;
  bool outOfRange = false;
  if (!read_int(stdin, &value, &outOfRange)) {
    std::fprintf(stderr, "last_match_finder: %s\n",
                 outOfRange ? "number out of range" : "expected an integer");
    free_list(list);
    return 1;
  }

  const node *match = find_last(list, value);
  if (match != nullptr) {
    std::printf("Node found: value = %d and marker = %c\n", match->value, match->marker);
  } else {
    std::printf("Number not found!\n");
  }
  free_list(list);

  // Output lost to a full disk is a failure; a reader that went away needs no message.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("last_match_finder: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
