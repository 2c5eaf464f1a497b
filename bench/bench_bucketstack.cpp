// The bucket stack against std::stack<std::string> and against the floor of the allocations
// its design requires: one copy per text, and a record and a slot array per bucket.
#include "bucketstack.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <stack>
#include <string>
#include <vector>

namespace {

const std::string kText(32, 'x'); // 32 bytes: too long for any small-string buffer

// Push n texts, then pop them all.
void bucketStackPushPop(benchmark::State &state) {
  const auto bucketSize = static_cast<int32_t>(state.range(0));
  const int64_t n = state.range(1);
  Stack *stack = nullptr;
  initStack(bucketSize, &stack);
  for (auto _ : state) {
    for (int64_t i = 0; i < n; ++i) {
      push(kText.c_str(), stack);
    }
    for (int64_t i = 0; i < n; ++i) {
      pop(stack);
    }
  }
  destroyStack(&stack);
  state.SetItemsProcessed(state.iterations() * n * 2);
}

// The same pushes and pops on std::stack<std::string> (bucket size not used).
void stdStackPushPop(benchmark::State &state) {
  const int64_t n = state.range(1);
  std::stack<std::string> stack;
  for (auto _ : state) {
    for (int64_t i = 0; i < n; ++i) {
      stack.push(kText);
    }
    for (int64_t i = 0; i < n; ++i) {
      stack.pop();
    }
  }
  state.SetItemsProcessed(state.iterations() * n * 2);
}

// The allocations the design cannot avoid, done by hand in the same order: a copy of every
// text, and a record and a slot array for every bucket, each released alone.
void allocationFloor(benchmark::State &state) {
  const auto bucketSize = static_cast<size_t>(state.range(0));
  const int64_t n = state.range(1);
  std::vector<char *> texts(static_cast<size_t>(n));
  std::vector<void *> buckets;
  for (auto _ : state) {
    for (int64_t i = 0; i < n; ++i) {
      if (i % static_cast<int64_t>(bucketSize) == 0) {
        buckets.push_back(std::malloc(16));
        buckets.push_back(std::malloc(sizeof(char *) * bucketSize));
      }
      texts[i] = static_cast<char *>(std::malloc(kText.size() + 1));
      std::memcpy(texts[i], kText.c_str(), kText.size() + 1);
    }
    for (int64_t i = n - 1; i >= 0; --i) {
      std::free(texts[i]);
      if (i % static_cast<int64_t>(bucketSize) == 0) {
        std::free(buckets.back());
        buckets.pop_back();
        std::free(buckets.back());
        buckets.pop_back();
      }
    }
    benchmark::DoNotOptimize(texts.data());
  }
  state.SetItemsProcessed(state.iterations() * n * 2);
}

void pushPopArguments(benchmark::internal::Benchmark *benchmark) {
  for (int64_t bucketSize : {1, 8, 64, 512}) {
    for (int64_t n : {1000, 10000, 100000, 1000000}) {
      benchmark->Args({bucketSize, n});
    }
  }
  benchmark->ArgNames({"bucketSize", "n"});
}

void stdArguments(benchmark::internal::Benchmark *benchmark) {
  for (int64_t n : {1000, 10000, 100000, 1000000}) {
    benchmark->Args({0, n});
  }
  benchmark->ArgNames({"bucketSize", "n"});
}

// A stack of buckets of 8 holding n texts.
Stack *filledStack(int64_t n) {
  Stack *stack = nullptr;
  initStack(8, &stack);
  for (int64_t i = 0; i < n; ++i) {
    push(kText.c_str(), stack);
  }
  return stack;
}

// size walks every slot of every bucket; swap pays that walk through its precondition.
void bucketStackSize(benchmark::State &state) {
  Stack *stack = filledStack(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(size(stack));
  }
  destroyStack(&stack);
  state.SetItemsProcessed(state.iterations());
}

void bucketStackSwap(benchmark::State &state) {
  Stack *stack = filledStack(state.range(0));
  for (auto _ : state) {
    swap(stack);
  }
  destroyStack(&stack);
  state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(bucketStackPushPop)->Apply(pushPopArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(allocationFloor)->Apply(pushPopArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(stdStackPushPop)->Apply(stdArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(bucketStackSize)->RangeMultiplier(10)->Range(10, 1000000)->ArgName("n");
BENCHMARK(bucketStackSwap)->RangeMultiplier(10)->Range(10, 1000000)->ArgName("n");

BENCHMARK_MAIN();
