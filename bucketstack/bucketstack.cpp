// bucketstack: a LIFO stack of strings in a chain of fixed-capacity buckets, newest first.
#include "bucketstack_internal.h"
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static void *allocOrExit(std::size_t size);

void initStack(int32_t bucketSize, Stack **handle) {
  assert(bucketSize > 0);
  auto *stack = static_cast<Stack *>(allocOrExit(sizeof(Stack)));
  stack->newest = nullptr;
  stack->topIndex = 0;
  stack->bucketSize = bucketSize;
  *handle = stack;
}

// The module has no way to report a failed allocation to its caller, so running out of
// memory ends the process in an orderly way instead of crashing at the next dereference.
[[noreturn]] static void exitOutOfMemory() {
  std::fputs("bucketstack: out of memory\n", stderr);
  std::exit(1);
}

static void *allocOrExit(std::size_t size) {
  void *block = std::malloc(size);
  if (block == nullptr) {
    exitOutOfMemory();
  }
  return block;
}

static char *resizeTextOrExit(char *text, std::size_t size) {
  auto *resized = static_cast<char *>(std::realloc(text, size));
  if (resized == nullptr) {
    exitOutOfMemory();
  }
  return resized;
}

// A heap copy of text at exactly its length plus the terminating zero byte.
static char *copyText(const char *text) {
  std::size_t bytes = std::strlen(text) + 1;
  auto *copy = static_cast<char *>(allocOrExit(bytes));
  std::memcpy(copy, text, bytes);
  return copy;
}

// A bucket with every slot free, chained on top of older.
static Bucket *newBucket(int32_t bucketSize, Bucket *older) {
  auto *bucket = static_cast<Bucket *>(allocOrExit(sizeof(Bucket)));
  bucket->slots = static_cast<char **>(allocOrExit(sizeof(char *) * bucketSize));
  for (int32_t i = 0; i < bucketSize; ++i) {
    bucket->slots[i] = nullptr;
  }
  bucket->older = older;
  return bucket;
}

// Releases a bucket whose slots hold no text any more: its slot array, then the record.
// pop calls it on the bucket it has just emptied, clear once it has released the texts.
static void freeEmptyBucket(Bucket *bucket) {
  std::free(bucket->slots);
  std::free(bucket);
}

// Under the invariants this is the same as newest == NULL; slot 0 is looked at as well, so
// that a bucket holding an element is never taken for an empty stack.
bool isEmpty(Stack *stack) {
  if (stack->newest == nullptr) {
    return true;
  }
  return stack->newest->older == nullptr && stack->newest->slots[0] == nullptr;
}

// A bucket is released here, as soon as its last element is gone: the stack never keeps a
// spare bucket. Alternating pushes and pops across a bucket boundary therefore allocate and
// release a bucket each time. The emptied bucket's slots are all free by then.
void pop(Stack *stack) {
  assert(!isEmpty(stack));
  Bucket *newest = stack->newest;
  std::free(newest->slots[stack->topIndex]);
  newest->slots[stack->topIndex] = nullptr;
  if (stack->topIndex != 0) {
    --stack->topIndex;
    return;
  }
  stack->newest = newest->older;
  freeEmptyBucket(newest);
  stack->topIndex = stack->bucketSize - 1;
}

// A new bucket is opened only when the newest one is full, and it starts at slot 0.
void push(const char *text, Stack *stack) {
  if (stack->newest == nullptr || stack->topIndex == stack->bucketSize - 1) {
    stack->newest = newBucket(stack->bucketSize, stack->newest);
    stack->topIndex = 0;
  } else {
    ++stack->topIndex;
  }
  stack->newest->slots[stack->topIndex] = copyText(text);
}

// No count is stored: every slot of every bucket is looked at, so the cost grows with the
// number of buckets times bucketSize.
int32_t size(Stack *stack) {
  int32_t count = 0;
  for (const Bucket *bucket = stack->newest; bucket != nullptr; bucket = bucket->older) {
    for (int32_t i = 0; i < stack->bucketSize; ++i) {
      count += bucket->slots[i] != nullptr ? 1 : 0;
    }
  }
  return count;
}

// Each slot keeps its own block, resized to the text it receives, so no pointer moves between
// slots and no slot changes between free and in use.
void swap(Stack *stack) {
  assert(!isEmpty(stack));
  assert(size(stack) >= 2);
  char **upper = &stack->newest->slots[stack->topIndex];
  char **lower = stack->topIndex != 0 ? &stack->newest->slots[stack->topIndex - 1]
                                      : &stack->newest->older->slots[stack->bucketSize - 1];
  char *upperText = copyText(*upper);
  const std::size_t lowerBytes = std::strlen(*lower) + 1;
  *upper = resizeTextOrExit(*upper, lowerBytes);
  std::memcpy(*upper, *lower, lowerBytes);
  const std::size_t upperBytes = std::strlen(upperText) + 1;
  *lower = resizeTextOrExit(*lower, upperBytes);
  std::memcpy(*lower, upperText, upperBytes);
  std::free(upperText);
}

const char *top(Stack *stack) {
  return isEmpty(stack) ? nullptr : stack->newest->slots[stack->topIndex];
}

void print(Stack *stack) {
  std::printf("stack is:\n");
  for (const Bucket *bucket = stack->newest; bucket != nullptr; bucket = bucket->older) {
    for (int32_t i = stack->bucketSize - 1; i >= 0; --i) {
      if (bucket->slots[i] != nullptr) {
        std::printf("\t%s\n", bucket->slots[i]);
      }
    }
  }
}

void clear(Stack *stack) {
  Bucket *bucket = stack->newest;
  while (bucket != nullptr) {
    Bucket *older = bucket->older;
    for (int32_t i = 0; i < stack->bucketSize; ++i) {
      std::free(bucket->slots[i]);
    }
    freeEmptyBucket(bucket);
    bucket = older;
  }
  stack->newest = nullptr;
}

void destroyStack(Stack **handle) {
  clear(*handle);
  std::free(*handle);
  *handle = nullptr;
}
