/* The records behind a Squeue handle; shared by the module and its white-box tests only. */
#ifndef SQUEUE_INTERNAL_H
#define SQUEUE_INTERNAL_H

#include "squeue.h"

/* One string of the queue. The node owns text, released before the node itself. */
typedef struct SqueueNode {
  char *text;
  struct SqueueNode *next; /* towards the back; NULL at the back node */
  struct SqueueNode *prev; /* towards the front; NULL at the front node */
} SqueueNode;

/* Invariants: first and last are both NULL (empty) or both set; following next from first
 * visits every node once and ends at last, and following prev from last visits them in the
 * opposite order and ends at first. */
struct Squeue {
  SqueueNode *first;
  SqueueNode *last;
};

#endif /* SQUEUE_INTERNAL_H */
