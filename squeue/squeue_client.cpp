// squeue_client: drives one squeue through a fixed script of adds, a merge, a reversal, a
// removal and a nuke, checking every result on the way. Any result that differs from the
// expected one stops the process through the standard assertion report, naming this file,
// the line and the check (each check's line and text are fixed, pinned by tests/clients); a
// clean run writes two listings to standard output, exits 0 and leaves nothing allocated.
//
// Compiled alone into the object module squeue_client_module.o: it defines main and leaves
// the squeue operations it calls (neither mergeBack nor leaveBack) to be bound when linked.
#include "squeue.h"
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>

// The texts, and what the queue holds along the way (from the front):
//   after the first merge:  AB, where A = 23 times 'a', B = 20 times 'b' and a '!'
//   after the two adds:     "Hola", AB, "Mundo!"
//   after the reversal:     "Mundo!", AB, "Hola"
//   after leaveFront:       AB, "Hola"
//   after nuke:             empty; then destroyed and the handle null
//
// Output of a clean run: the listing from the front before the reversal and the listing
// from the back after it, which are the same (each element line starts with a tab):
//   stack is:
//   <tab>Hola
//   <tab>aaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbb!
//   <tab>Mundo!
//   (the same four lines again)
//
// What the checks catch:
//   - an add that does not copy its string, or links a node only one way, fails the peeks;
//   - a merge in the wrong order, or one that leaves the removed node reachable from either
//     end, fails the checks on the joined text and on the two peeks agreeing;
//   - a reversal that swapped the strings instead of the links, or forgot to swap the
//     record's ends, fails the peeks after it or makes the two listings differ;
//   - a leaveFront that keeps a stale prev link in the new front node, or a nuke that does
//     not empty the record, fails the checks after them.
//
// Each add, merge, reversal, removal and nuke keeps the links sound in both directions,
// which the two listings (one from each end) show.

int main() {
  Squeue *s1 = nullptr;
  initSqueue(&s1);
  assert(isEmpty(s1));

  addFront(s1, "aaaaaaaaaaaaaaaaaaaaaaa");
  assert(!isEmpty(s1));

  addBack(s1, "bbbbbbbbbbbbbbbbbbbb!");
  assert(strcmp(peekFront(s1), "aaaaaaaaaaaaaaaaaaaaaaa") == 0);
  assert(strcmp(peekBack(s1), "bbbbbbbbbbbbbbbbbbbb!") == 0);

  mergeFront(s1, 'f');
  assert(strcmp(peekFront(s1), "aaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbb!") == 0);
  // One string left: its node is both the front and the back.
  assert(strcmp(peekFront(s1), peekBack(s1)) == 0);

  // Strings added at both ends around the joined text.
  addFront(s1, "Hola");
  addBack(s1, "Mundo!");
  print(s1, 'f');

  // Turning the queue around swaps which string each end reads.

  reverse(s1);
  assert(strcmp(peekFront(s1), "Mundo!") == 0);
  assert(strcmp(peekBack(s1), "Hola") == 0);

  // Listed from the back, the reversed queue reads as the original did from the front.
  print(s1, 'r');

  // Removing the front after the reversal removes what was added last at the back.

  leaveFront(s1);
  assert(strcmp(peekFront(s1), "aaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbb!") == 0);

  nuke(s1);
  assert(isEmpty(s1));

  destroySqueue(&s1);
  assert(s1 == NULL);

  // Listings lost to a full disk are a failure; a reader that went away needs no message.
  if (fflush(stdout) != 0 || ferror(stdout)) {
    if (errno != EPIPE) {
      fputs("squeue_client: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
