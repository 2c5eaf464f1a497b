/* A C client of the bucket stack: the header compiles as C and the operations link by their
 * plain names. Exits 0 when the stack behaves. */
#include "bucketstack.h"

#include <string.h>

int main(void) {
  Stack *stack = NULL;
  initStack(2, &stack);
  push("uno", stack);
  push("dos", stack);
  push("tres", stack);
  swap(stack);
  int ok = size(stack) == 3 && strcmp(top(stack), "dos") == 0;
  pop(stack);
  ok = ok && strcmp(top(stack), "tres") == 0 && !isEmpty(stack);
  destroyStack(&stack);
  return ok && stack == NULL ? 0 : 1;
}
