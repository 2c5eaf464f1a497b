/* Wraps the bucket stack queries that the checking client asserts on (linked with
 * --wrap=NAME): each answers truly but for the one call chosen by LABKIT_LIE_AT, which answers
 * wrongly, so that the client's check of that answer must fail with its own report. */
#include "bucketstack.h"
#include "lie.h"

/* The linker's --wrap convention fixes these reserved names. */
/* NOLINTBEGIN(bugprone-reserved-identifier) */
const char *__real_top(Stack *stack);
bool __real_isEmpty(Stack *stack);
int32_t __real_size(Stack *stack);
void __real_destroyStack(Stack **handle);

const char *__wrap_top(Stack *stack) {
  const char *text = __real_top(stack);
  return lieNow() ? "(a wrong answer)" : text;
}

bool __wrap_isEmpty(Stack *stack) {
  const bool empty = __real_isEmpty(stack);
  return lieNow() ? !empty : empty;
}

int32_t __wrap_size(Stack *stack) {
  const int32_t count = __real_size(stack);
  return lieNow() ? count + 1 : count;
}

/* The lie here: the stack is destroyed but the handle is left set. */
void __wrap_destroyStack(Stack **handle) {
  Stack *copy = *handle;
  __real_destroyStack(lieNow() ? &copy : handle);
}
/* NOLINTEND(bugprone-reserved-identifier) */
