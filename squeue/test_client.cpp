// test_client: drives two squeues through a fixed script of adds, merges at both ends,
// listings, nukes and destroys. The opening steps are checked as they go; any result that
// differs from the expected one stops the process through the standard assertion report,
// naming this file, the line and the check (each check's line and text are fixed, pinned by
// tests/clients). A clean run writes two listings to standard output, exits with status 0
// and leaves nothing allocated. Linked with the squeue module, it is the program squeue_check.
//
// The opening steps, up to and including the first merge, are those of squeue_client, with
// the same checks on the same lines, so that a failure there reads the same in both programs.
// From then on the two scripts part: this one goes on with merges at the back in the 'r'
// direction, where squeue_client reverses the queue and removes its front.
//
// Each queue is destroyed before the next one is created.
#include "squeue.h"
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>

// The texts, and what the queues hold along the way (from the front):
//   s1 after the first merge:  AB, where A = 23 times 'a', B = 20 times 'b' and a '!'
//   s1 after the two adds:     "Hola", AB, "Mundo!"
//   s1 after mergeBack 'r':    "Hola", "Mundo!" followed by AB (50 characters)
//   s1 after two nukes:        empty (the second nuke works on an empty queue); destroyed
//   s2 after its two adds:     B, "aaaaaaa!"
//   s2 after mergeBack 'r':    "aaaaaaa!" followed by B, one string in the front node
//
// Output of a clean run (each element line starts with a tab):
//   stack is:
//   <tab>Hola
//   <tab>Mundo!aaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbb!
//   stack is:
//   <tab>aaaaaaa!bbbbbbbbbbbbbbbbbbbb!
//
// The later steps are checked by that output: a merge that joins in the wrong order, or
// removes the wrong node, lists different text; a merge that leaves a stale link in the
// surviving node lists a freed string or too many lines.
//
// The second queue's mergeBack works on exactly two strings, where the survivor is the front
// node and becomes the back node as well.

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

  addFront(s1, "Hola");
  addBack(s1, "Mundo!");
  mergeBack(s1, 'r');
  print(s1, 'f');
  nuke(s1);
  nuke(s1);
  destroySqueue(&s1);

  Squeue *s2 = nullptr;
  initSqueue(&s2);
  addBack(s2, "bbbbbbbbbbbbbbbbbbbb!");
  addBack(s2, "aaaaaaa!");
  mergeBack(s2, 'r');
  print(s2, 'f');
  destroySqueue(&s2);

  // Listings lost to a full disk are a failure; a reader that went away needs no message.
  if (fflush(stdout) != 0 || ferror(stdout)) {
    if (errno != EPIPE) {
      fputs("squeue_check: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
