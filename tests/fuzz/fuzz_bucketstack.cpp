// Drives a bucket stack through arbitrary operations and compares it after every step with a
// vector of strings, walking the bucket chain to check its shape as well.
#include "bucketstack_internal.h"
#include "fuzz_support.h"

#include <vector>

namespace {

void expectSame(Stack *stack, const std::vector<std::string> &model) {
  std::vector<std::string> newestFirst;
  for (const Bucket *bucket = stack->newest; bucket != nullptr; bucket = bucket->older) {
    for (int32_t i = stack->bucketSize - 1; i >= 0; --i) {
      const bool inUse = bucket != stack->newest || i <= stack->topIndex;
      FUZZ_CHECK((bucket->slots[i] != nullptr) == inUse);
      if (inUse) {
        newestFirst.emplace_back(bucket->slots[i]);
      }
    }
  }
  FUZZ_CHECK(std::vector<std::string>(newestFirst.rbegin(), newestFirst.rend()) == model);
  FUZZ_CHECK(size(stack) == static_cast<int32_t>(model.size()));
  FUZZ_CHECK(isEmpty(stack) == model.empty());
  FUZZ_CHECK(model.empty() ? top(stack) == nullptr : model.back() == top(stack));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  Stack *stack = nullptr;
  initStack(1 + input.byte() % 8, &stack);
  std::vector<std::string> model;
  while (!input.done()) {
    switch (input.byte() % 7) {
    case 0:
    case 1: {
      const std::string text = input.text();
      push(text.c_str(), stack);
      model.push_back(text);
      break;
    }
    case 2:
      if (!model.empty()) {
        pop(stack);
        model.pop_back();
      }
      break;
    case 3:
      if (model.size() >= 2) {
        swap(stack);
        std::swap(model[model.size() - 1], model[model.size() - 2]);
      }
      break;
    case 4:
      print(stack);
      break;
    case 5:
      clear(stack);
      model.clear();
      break;
    default:
      break; // the checks below read top, size and isEmpty anyway
    }
    expectSame(stack, model);
  }
  destroyStack(&stack);
  FUZZ_CHECK(stack == nullptr);
  return 0;
}
