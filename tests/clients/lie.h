/* The switch shared by the lying container wrappers: true on the call whose number (counted
 * from 1 over every wrapped query) equals LABKIT_LIE_AT. */
#ifndef LABKIT_TESTS_LIE_H
#define LABKIT_TESTS_LIE_H

#include <stdbool.h>
#include <stdlib.h>

static bool lieNow(void) {
  static long calls = 0;
  const char *lieAt = getenv("LABKIT_LIE_AT");
  return ++calls == (lieAt != NULL ? atol(lieAt) : 0);
}

#endif
