/* linked_list: the singly linked list of last_match_finder. Valid C and C++. */
#ifndef LINKED_LIST_H
#define LINKED_LIST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One list element. A list is a pointer to its head node; NULL is the empty list. */
typedef struct node {
  int32_t value;
  char marker;       /* tells nodes with equal values apart */
  struct node *next; /* towards the tail; NULL at the tail */
} node;

/* Puts a new node holding value and marker in front of list and returns it, the new head.
 * The caller owns the node. If it cannot be allocated, writes
 * "Error: malloc failed in add_to_list" to standard output and exits with status 1. */
node *add_to_list(node *list, int32_t value, char marker);

#ifdef __cplusplus
}
#endif

#endif /* LINKED_LIST_H */
