/* A C client of the squeue: the header compiles as C and the operations link by their plain
 * names. Exits 0 when the queue behaves. */
#include "squeue.h"

#include <string.h>

int main(void) {
  Squeue *squeue = NULL;
  initSqueue(&squeue);
  addBack(squeue, "b");
  addFront(squeue, "a");
  addBack(squeue, "c");
  mergeFront(squeue, 'f');
  reverse(squeue);
  int ok = strcmp(peekFront(squeue), "c") == 0 && strcmp(peekBack(squeue), "ab") == 0;
  leaveBack(squeue);
  ok = ok && strcmp(peekBack(squeue), "c") == 0 && !isEmpty(squeue);
  destroySqueue(&squeue);
  return ok && squeue == NULL ? 0 : 1;
}
