// Drives a squeue through arbitrary operations, illegal merge directions included, and
// compares it after every step with a deque of strings, walking its links both ways.
#include "fuzz_support.h"
#include "squeue_internal.h"

#include <deque>
#include <vector>

namespace {

void expectSame(Squeue *squeue, const std::deque<std::string> &model) {
  std::vector<const SqueueNode *> nodes;
  const SqueueNode *previous = nullptr;
  for (const SqueueNode *node = squeue->first; node != nullptr; node = node->next) {
    FUZZ_CHECK(node->prev == previous);
    // Checking the count before indexing means a forward chain longer than the model fails here
    // instead of reading past the model's end.
    FUZZ_CHECK(nodes.size() < model.size() && model[nodes.size()] == node->text);
    nodes.push_back(node);
    previous = node;
  }
  FUZZ_CHECK(nodes.size() == model.size());
  // An empty squeue leaves previous as nullptr, so last must be nullptr too.
  FUZZ_CHECK(squeue->last == previous);
  size_t index = nodes.size();
  // The backward walk must visit the very same nodes in reverse, so a stale prev link or a node
  // reachable only one way is caught.
  for (const SqueueNode *node = squeue->last; node != nullptr; node = node->prev) {
    // Testing index > 0 before the decrement keeps a backward chain longer than the forward one
    // from underflowing index.
    FUZZ_CHECK(index > 0 && nodes[--index] == node);
  }
  FUZZ_CHECK(index == 0);
  FUZZ_CHECK(isEmpty(squeue) == model.empty());
  if (!model.empty()) {
    FUZZ_CHECK(model.front() == peekFront(squeue));
    FUZZ_CHECK(model.back() == peekBack(squeue));
  }
}

// 'f', 'r', or now and then an illegal direction.
char direction(FuzzInput &input) {
  const uint8_t byte = input.byte();
  // Neither 'f' (102) nor 'r' (114) is a multiple of 8, so the raw byte returned here is always
  // illegal. For example, 0x10 gives an illegal direction, 0x03 gives 'r' and 0x04 gives 'f'.
  return byte % 8 == 0 ? static_cast<char>(byte) : (byte % 2 == 0 ? 'f' : 'r');
}

void merge(Squeue *squeue, std::deque<std::string> &model, bool atFront, char way) {
  // A merge joins the two end elements, so with fewer than two the squeue is not called and the
  // model stays as it is.
  if (model.size() < 2) {
    return;
  }
  if (atFront) {
    mergeFront(squeue, way);
  } else {
    mergeBack(squeue, way);
  }
  if (way != 'f' && way != 'r') {
    return; // reported, nothing changed
  }
  // For example, model {a, b, c} merged at the back with 'r' gives first = 1 and joined "cb".
  // Erasing index 1 leaves {a, c}, and then c becomes "cb".
  const size_t first = atFront ? 0 : model.size() - 2;
  const std::string joined =
      way == 'f' ? model[first] + model[first + 1] : model[first + 1] + model[first];
  model.erase(model.begin() + static_cast<std::ptrdiff_t>(first));
  model[first] = joined;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  Squeue *squeue = nullptr;
  initSqueue(&squeue);
  std::deque<std::string> model;
  while (!input.done()) {
    switch (input.byte() % 10) {
    case 0:
      model.push_front(input.text());
      // The squeue gets the model's copy, already cut at its first zero byte by text(), so both
      // hold the same string.
      addFront(squeue, model.front().c_str());
      break;
    case 1:
      model.push_back(input.text());
      addBack(squeue, model.back().c_str());
      break;
    case 2:
      if (!model.empty()) {
        leaveFront(squeue);
        model.pop_front();
      }
      break;
    case 3:
      if (!model.empty()) {
        leaveBack(squeue);
        model.pop_back();
      }
      break;
    case 4:
      merge(squeue, model, true, direction(input));
      break;
    case 5:
      merge(squeue, model, false, direction(input));
      break;
    case 6:
      reverse(squeue);
      model = std::deque<std::string>(model.rbegin(), model.rend());
      break;
    case 7:
      print(squeue, direction(input));
      break;
    case 8:
      nuke(squeue);
      model.clear();
      break;
    default:
      break; // the checks below peek at both ends anyway
    }
    expectSame(squeue, model);
  }
  destroySqueue(&squeue);
  FUZZ_CHECK(squeue == nullptr);
  return 0;
}
