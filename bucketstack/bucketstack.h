/* bucketstack: a last-in-first-out stack of strings kept in fixed-capacity buckets.
 *
 * Elements sit in buckets of bucketSize slots, chained from the newest bucket to the oldest;
 * a bucket is opened when the newest one is full and released as soon as its last element is
 * popped. The stack keeps its own copy of every string pushed onto it.
 *
 * Ownership: the client owns a Stack handle (a pointer it never dereferences). initStack and
 * destroyStack take the handle's address; every other operation takes the handle itself.
 * Broken preconditions stop the process through the standard assertion report. Running out
 * of memory ends the process with "bucketstack: out of memory" on standard error, status 1.
 *
 * Valid C and C++; the operations have C linkage. */
#ifndef BUCKETSTACK_H
#define BUCKETSTACK_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Stack Stack;

/* Creates an empty stack whose buckets hold bucketSize elements and stores it in *handle,
 * whatever *handle held before. Requires bucketSize > 0; nothing is allocated otherwise. */
void initStack(int32_t bucketSize, Stack **handle);

/* True when the stack holds no element. */
bool isEmpty(Stack *stack);

/* Pushes a copy of text; the caller keeps its own string. */
void push(const char *text, Stack *stack);

/* Removes and releases the top element. Requires a non-empty stack. */
void pop(Stack *stack);

/* The number of elements, counted slot by slot (cost grows with the number of buckets). */
int32_t size(Stack *stack);

/* The top element's text: the stack's own storage, which the caller must neither change nor
 * free. It stays valid until that element is popped, cleared or destroyed, or until a swap
 * resizes it. On an empty stack the result is NULL. */
const char *top(Stack *stack);

/* Exchanges the texts of the top two elements by resizing their storage in place, so texts
 * obtained from top before the call must be fetched again. Requires at least two elements. */
void swap(Stack *stack);

/* Writes "stack is:" and then one line "\t<text>" per element, top first, to stdout. */
void print(Stack *stack);

/* Releases every element and bucket; the stack stays usable and keeps its bucketSize. */
void clear(Stack *stack);

/* Releases every element, every bucket and the stack itself, and sets *handle to NULL. */
void destroyStack(Stack **handle);

#ifdef __cplusplus
}
#endif

#endif /* BUCKETSTACK_H */
