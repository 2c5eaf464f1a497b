/* Uses the installed squeue and word grid modules from C: a queue of two words merged into
 * one, and that word's hash compared with the grid module's rolling hash. */
#include <puzzle2D.h>
#include <squeue.h>

#include <stdio.h>
#include <string.h>

int main(void) {
  Squeue *queue = NULL;
  initSqueue(&queue);
  addBack(queue, "ab");
  addBack(queue, "cd");
  mergeFront(queue, 'f');
  const int merged = strcmp(peekFront(queue), "abcd") == 0;
  /* The hash of "bcd" rolled from that of "abc". */
  const int rolled = rollingHash(hash("abc", 4), 4, 'a', 'd') == hash("bcd", 4);
  destroySqueue(&queue);
  printf("merged %d, rolled %d\n", merged, rolled);
  return merged && rolled && queue == NULL ? 0 : 1;
}
