// squeue: a double-ended queue of strings. The record holds both ends of a chain of nodes
// linked both ways, so only print, nuke, destroySqueue and reverse ever walk the queue.
#include "squeue_internal.h"
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A failed allocation cannot be reported to the caller, so running out of memory ends the
// process in an orderly way instead of crashing at the next dereference.
[[noreturn]] static void exitOutOfMemory() {
  std::fputs("squeue: out of memory\n", stderr);
  std::exit(1);
}

static void *allocOrExit(std::size_t size) {
  void *block = std::malloc(size);
  if (block == nullptr) {
    exitOutOfMemory();
  }
  return block;
}

// A node holding a heap copy of text at exactly its length plus the terminating zero byte.
// Its links are left for the caller to set.
static SqueueNode *newNode(const char *text) {
  auto *node = static_cast<SqueueNode *>(allocOrExit(sizeof(SqueueNode)));
  std::size_t bytes = std::strlen(text) + 1;
  node->text = static_cast<char *>(allocOrExit(bytes));
  std::memcpy(node->text, text, bytes);
  return node;
}

// A node is always released together with its text, the text first.
static void freeNode(SqueueNode *node) {
  std::free(node->text);
  std::free(node);
}

bool isEmpty(Squeue *squeue) { return squeue->first == nullptr && squeue->last == nullptr; }

// The new node becomes the front; on an empty queue it is the back as well.
void addFront(Squeue *squeue, const char *text) {
  SqueueNode *node = newNode(text);
  if (squeue->first != nullptr) {
    squeue->first->prev = node;
  }
  node->prev = nullptr;
  node->next = squeue->first;
  squeue->first = node;
  if (squeue->last == nullptr) {
    squeue->last = node;
  }
}

// The new node becomes the back; on an empty queue it is the front as well.
void addBack(Squeue *squeue, const char *text) {
  SqueueNode *node = newNode(text);
  if (squeue->last != nullptr) {
    squeue->last->next = node;
  }
  node->prev = squeue->last;
  node->next = nullptr;
  squeue->last = node;
  if (squeue->first == nullptr) {
    squeue->first = node;
  }
}

// The string is released, not handed back.
void leaveFront(Squeue *squeue) {
  assert(!isEmpty(squeue));
  SqueueNode *removed = squeue->first;
  if (removed == squeue->last) {
    squeue->first = nullptr;
    squeue->last = nullptr;
  } else {
    removed->next->prev = nullptr;
    squeue->first = removed->next;
  }
  freeNode(removed);
}

// Releases the nodes as nuke does, then the record itself, and sets the client's handle to
// null, so it is never left pointing at freed memory. Works on an empty or a non-empty
// queue alike; this function can't fail.
void destroySqueue(Squeue **handle) {
  nuke(*handle);
  std::free(*handle);
  *handle = nullptr;
}

const char *peekBack(Squeue *squeue) {
  assert(!isEmpty(squeue));
  return squeue->last->text;
}

void leaveBack(Squeue *squeue) {
  assert(!isEmpty(squeue));
  SqueueNode *removed = squeue->last;
  if (removed == squeue->first) {
    squeue->first = nullptr;
    squeue->last = nullptr;
  } else {
    removed->prev->next = nullptr;
    squeue->last = removed->prev;
  }
  freeNode(removed);
}

// Allocates an empty record; the handle's previous value is not looked at.
void initSqueue(Squeue **handle) {
  auto *squeue = static_cast<Squeue *>(allocOrExit(sizeof(Squeue)));
  squeue->first = nullptr;
  squeue->last = nullptr;
  *handle = squeue;
}

const char *peekFront(Squeue *squeue) {
  assert(!isEmpty(squeue));
  return squeue->first->text;
}

// Releases every node and its text, taking each node's next link before releasing it. The
// record stays, empty and usable, so nuke on an empty queue (or twice) is harmless.
void nuke(Squeue *squeue) {
  SqueueNode *node = squeue->first;
  while (node != nullptr) {
    SqueueNode *next = node->next;
    freeNode(node);
    node = next;
  }
  squeue->first = nullptr;
  squeue->last = nullptr;
}

// True for the directions 'f' and 'r'. Any other character is reported on standard error,
// and the caller then changes nothing.
static bool checkDirection(char direction) {
  if (direction == 'f' || direction == 'r') {
    return true;
  }
  std::fprintf(stderr, "Error, illegal direction %c\n", direction);
  return false;
}

// Replaces node's text with head followed by tail. The text is reallocated, so it may move.
// Both texts are copied into a temporary buffer first, since either may be node's own text.
// Sizes are computed in size_t: no pair of texts can overflow the joined size.
static void joinTexts(SqueueNode *node, const char *head, const char *tail) {
  const std::size_t headLength = std::strlen(head);
  const std::size_t joinedSize = headLength + std::strlen(tail) + 1;
  auto *joined = static_cast<char *>(allocOrExit(joinedSize));
  std::memcpy(joined, head, headLength); // NOLINT(bugprone-not-null-terminated-result)
  std::memcpy(joined + headLength, tail, joinedSize - headLength);
  auto *resized = static_cast<char *>(std::realloc(node->text, joinedSize));
  if (resized == nullptr) {
    exitOutOfMemory();
  }
  std::memcpy(resized, joined, joinedSize);
  node->text = resized;
  std::free(joined);
}

// The front node keeps the joined text and the second node goes. The precondition is
// checked before the direction, and an illegal direction is reported before anything is
// allocated or changed.
void mergeFront(Squeue *squeue, char direction) {
  assert(squeue->first != NULL && squeue->first->next != NULL);
  if (!checkDirection(direction)) {
    return;
  }
  SqueueNode *front = squeue->first;
  SqueueNode *second = front->next;
  const bool inOrder = direction == 'f';
  joinTexts(front, inOrder ? front->text : second->text, inOrder ? second->text : front->text);
  front->next = second->next;
  if (second->next == nullptr) {
    squeue->last = front;
  } else {
    second->next->prev = front;
  }
  freeNode(second);
}

// Lists the queue from the front ('f') or from the back ('r'). An illegal direction lists
// nothing on standard output.
void print(Squeue *squeue, char direction) {
  if (!checkDirection(direction)) {
    return;
  }
  std::printf("stack is:\n");
  const bool forward = direction == 'f';
  for (const SqueueNode *node = forward ? squeue->first : squeue->last; node != nullptr;
       node = forward ? node->next : node->prev) {
    std::printf("\t%s\n", node->text);
  }
}

// Swapping every node's two links, and then the record's two ends, turns the queue around
// without moving or copying a single string: what was read from the front is now read from
// the back. An empty or one-string queue comes out unchanged.
void reverse(Squeue *squeue) {
  SqueueNode *node = squeue->first;
  while (node != nullptr) {
    SqueueNode *next = node->next;
    node->next = node->prev;
    node->prev = next;
    node = next;
  }
  SqueueNode *oldFirst = squeue->first;
  squeue->first = squeue->last;
  squeue->last = oldFirst;
}

// The second-to-last node keeps the joined text and the back node goes. With two strings
// the survivor is the front node, whose prev is already null.
void mergeBack(Squeue *squeue, char direction) {
  assert(squeue->first != NULL && squeue->first->next != NULL);
  if (!checkDirection(direction)) {
    return;
  }
  SqueueNode *back = squeue->last;
  SqueueNode *survivor = back->prev;
  const bool inOrder = direction == 'f';
  joinTexts(survivor, inOrder ? survivor->text : back->text, inOrder ? back->text : survivor->text);
  survivor->next = nullptr;
  squeue->last = survivor;
  freeNode(back);
}
