// bucketstack_client: drives two bucket stacks through a fixed script and checks every result
// on the way. A result that differs stops the process through the standard assertion report,
// naming this file, the line and the check: each check's line and text are fixed, pinned by
// tests/clients, so keep them where they are. A clean run writes two listings, status 0.
//
// The script is chosen to cross bucket boundaries in both directions:
//   - s1 has buckets of 5 slots and s2 buckets of 3, so the same number of pushes leaves
//     them with different shapes (s1 exactly full, s2 one element into a new bucket);
//   - the first swap exchanges two elements that share one bucket;
//   - 100 more pushes open 20 and 33 further buckets, and the 100 pops that follow release
//     each of them again, so every top read right after a release comes from the top slot
//     of the bucket beneath.
//
// Built twice from this one source: into the program bucketstack_check, and alone into the
// object module bucketstack_client_module.o, whose ten stack operations are bound when linked.
#include "bucketstack.h"
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>

// Expected contents along the way, bottom element first:
//
//   after the swap:      s1 = dos uno                   s2 = tres
//   at the listings:     s1 = dos uno hola hola hola    s2 = tres mundo! mundo! mundo!
//   after 97 more each:  s1 holds 102 in 21 buckets     s2 holds 101 in 34 buckets
//   after 100 pops each: s1 = dos uno                   s2 = tres
//   after the clears:    both empty, then destroyed and their handles null
//
// Output of a clean run, from the two listings, top element first (each element line
// starts with a tab; the free slots of a newest bucket write nothing):
//   stack is:
//   <tab>hola    (three times)
//   <tab>uno
//   <tab>dos
//   stack is:
//   <tab>mundo!  (three times)
//   <tab>tres

int main() {
  Stack *s1 = nullptr;
  Stack *s2 = nullptr;
  initStack(5, &s1);
  initStack(3, &s2);

  push("uno", s1);
  push("dos", s1);
  // The newest element is on top.
  assert(strcmp("dos", top(s1)) == 0);

  assert(isEmpty(s2));
  push("tres", s2);

  assert(strcmp("tres", top(s2)) == 0);
  assert(size(s1) == 2);
  assert(size(s2) == 1);

  // Both elements of s1 share its one bucket.
  swap(s1);
  assert(strcmp("uno", top(s1)) == 0);

  // s1 ends up exactly full; s2 opens its second bucket with the third "mundo!".
  for (int i = 0; i < 3; ++i) {
    push("hola", s1);
    push("mundo!", s2);
  }
  print(s1);
  print(s2);

  // Many more buckets on both stacks: s1 ends with 2 elements in its newest bucket, and so
  // does s2.
  for (int i = 0; i < 97; ++i) {
    push("hola", s1);
    push("mundo!", s2);
  }

  // size counts the occupied slots of every bucket, so these checks walk all of them.

  assert(size(s1) == 102);
  assert(size(s2) == 101);

  assert(strcmp(top(s1), "hola") == 0);

  assert(strcmp(top(s2), "mundo!") == 0);

  // Popping back down: each pop that empties a bucket releases it, and the next top comes
  // from the full bucket beneath.
  for (int i = 0; i < 100; ++i) {
    assert(strcmp(top(s1), "hola") == 0);
    pop(s1);
    assert(strcmp(top(s2), "mundo!") == 0);
    pop(s2);
  }

  // What is left ("dos" and "uno" in s1, "tres" in s2) goes with the clears, which release
  // the last bucket of each stack.
  clear(s1);
  clear(s2);

  // Cleared stacks stay allocated and usable, but hold nothing.

  assert(isEmpty(s1));
  assert(isEmpty(s2));

  destroyStack(&s1);
  assert(s1 == NULL);

  destroyStack(&s2);
  assert(s2 == NULL);

  // Listings lost to a full disk are a failure; a reader that went away needs no message.
  if (fflush(stdout) != 0 || ferror(stdout)) {
    if (errno != EPIPE) {
      fputs("bucketstack_check: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
