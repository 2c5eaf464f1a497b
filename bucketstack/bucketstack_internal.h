/* The records behind a Stack handle; shared by the module and its white-box tests only. */
#ifndef BUCKETSTACK_INTERNAL_H
#define BUCKETSTACK_INTERNAL_H

#include "bucketstack.h"

/* One block of bucketSize slots. A slot is NULL (free) or owns one element's text. */
typedef struct Bucket {
  char **slots;
  struct Bucket *older; /* next older bucket, NULL in the oldest */
} Bucket;

/* Invariants: the stack is empty exactly when newest is NULL; every bucket but the newest is
 * full; in the newest, slots 0..topIndex are in use and the rest are NULL; a lower slot holds
 * an older element, and slot 0 of a bucket sits on slot bucketSize - 1 of its older bucket. */
struct Stack {
  Bucket *newest;     /* bucket holding the top element; NULL when empty */
  int32_t topIndex;   /* slot of the top element in newest; meaningless while newest is NULL */
  int32_t bucketSize; /* slots per bucket, > 0, fixed at initStack */
};

#endif /* BUCKETSTACK_INTERNAL_H */
