// linked_list: node creation for last_match_finder.
#include "linked_list.h"

#include <cstdio>
#include <cstdlib>

node *add_to_list(node *list, int32_t value, char marker) {
  auto *created = static_cast<node *>(std::malloc(sizeof(node)));
  if (created == nullptr) {
    std::printf("Error: malloc failed in add_to_list\n");
    std::exit(1);
  }
  created->value = value;
  created->marker = marker;
  // Prepending reverses insertion order: main adds entries a to h, so h is the head, and find_last
  // for 5 returns marker 'a'.
  created->next = list;
  return created;
}
