/* Uses the installed bucket stack from C, compiled and linked with pkg-config's flags. */
#include <bucketstack.h>

#include <stdio.h>
#include <string.h>

int main(void) {
  Stack *stack = NULL;
  initStack(2, &stack);
  push("one", stack);
  push("two", stack);
  push("three", stack);
  swap(stack);
  const int ok = strcmp(top(stack), "two") == 0 && size(stack) == 3;
  destroyStack(&stack);
  printf("stack %d\n", ok);
  return ok && stack == NULL ? 0 : 1;
}
