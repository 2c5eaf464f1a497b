/* squeue: a double-ended queue of strings, with merging of the two end strings and reversal.
 *
 * Strings are added and removed at both ends, the end strings can be read in place, and the
 * queue lists itself from either end. Every string is held in the queue's own copy.
 *
 * Ownership: the client owns a Squeue handle (a pointer it never dereferences). initSqueue
 * and destroySqueue take the handle's address; every other operation takes the handle. A
 * direction is 'f' (front to back) or 'r' (back to front); any other character makes print
 * and the merges write "Error, illegal direction <c>" to standard error and change nothing.
 * Broken preconditions stop the process through the standard assertion report. Running out
 * of memory ends the process with "squeue: out of memory" on standard error, status 1.
 *
 * Valid C and C++; the operations have C linkage. */
#ifndef SQUEUE_H
#define SQUEUE_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Squeue Squeue;

/* Creates an empty queue and stores it in *handle, whatever *handle held before. */
void initSqueue(Squeue **handle);

/* True when the queue holds no string. */
bool isEmpty(Squeue *squeue);

/* Add a copy of text at the front or at the back; the caller keeps its own string. */
void addFront(Squeue *squeue, const char *text);
void addBack(Squeue *squeue, const char *text);

/* Remove and release the front or the back string. Require a non-empty queue. */
void leaveFront(Squeue *squeue);
void leaveBack(Squeue *squeue);

/* The front or back string: the queue's own storage, which the caller must neither change nor
 * free. It stays valid until its string is removed, or until a merge keeps the joined text in
 * its node (which reallocates it). Require a non-empty queue. */
const char *peekFront(Squeue *squeue);
const char *peekBack(Squeue *squeue);

/* Writes "stack is:" and then one line "\t<text>" per string, in the given direction, to
 * standard output. */
void print(Squeue *squeue, char direction);

/* Releases every string; the queue stays usable. */
void nuke(Squeue *squeue);

/* Releases every string and the queue itself, and sets *handle to NULL. */
void destroySqueue(Squeue **handle);

/* Join the two front strings (mergeFront) or the two back strings (mergeBack) into one, in
 * their front-to-back order for 'f' and the other way round for 'r'. The node nearer the
 * front keeps the joined text; the other node is released. Require at least two strings,
 * which is checked before the direction. */
void mergeFront(Squeue *squeue, char direction);
void mergeBack(Squeue *squeue, char direction);

/* Turns the queue around in place; no string is moved or copied. */
void reverse(Squeue *squeue);

#ifdef __cplusplus
}
#endif

#endif /* SQUEUE_H */
