/* Wraps the squeue queries that the checking clients assert on (linked with --wrap=NAME):
 * each answers truly but for the one call chosen by LABKIT_LIE_AT, which answers wrongly, so
 * that the client's check of that answer must fail with its own report. */
#include "lie.h"
#include "squeue.h"

/* The linker's --wrap convention fixes these reserved names. */
/* NOLINTBEGIN(bugprone-reserved-identifier) */
const char *__real_peekFront(Squeue *squeue);
const char *__real_peekBack(Squeue *squeue);
bool __real_isEmpty(Squeue *squeue);
void __real_destroySqueue(Squeue **handle);

const char *__wrap_peekFront(Squeue *squeue) {
  const char *text = __real_peekFront(squeue);
  return lieNow() ? "(a wrong answer)" : text;
}

const char *__wrap_peekBack(Squeue *squeue) {
  const char *text = __real_peekBack(squeue);
  return lieNow() ? "(a wrong answer)" : text;
}

bool __wrap_isEmpty(Squeue *squeue) {
  const bool empty = __real_isEmpty(squeue);
  return lieNow() ? !empty : empty;
}

/* The lie here: the queue is destroyed but the handle is left set. */
void __wrap_destroySqueue(Squeue **handle) {
  Squeue *copy = *handle;
  __real_destroySqueue(lieNow() ? &copy : handle);
}
/* NOLINTEND(bugprone-reserved-identifier) */
