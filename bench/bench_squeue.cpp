// The squeue against std::deque<std::string> and against the floor of the allocations its
// design requires: a node and a text copy per string, each released alone.
#include "squeue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

const std::string kText(16, 'x'); // too long for any small-string buffer

// The end operations: fill from one end, empty from the front or the back (range(0) 0: a
// queue, adding at the back and leaving at the front; 1: a stack at the front; 2: a stack at
// the back).
void squeueEnds(benchmark::State &state) {
  const int64_t pattern = state.range(0), n = state.range(1);
  Squeue *squeue = nullptr;
  initSqueue(&squeue);
  for (auto _ : state) {
    for (int64_t i = 0; i < n; ++i) {
      pattern == 1 ? addFront(squeue, kText.c_str()) : addBack(squeue, kText.c_str());
    }
    for (int64_t i = 0; i < n; ++i) {
      pattern == 2 ? leaveBack(squeue) : leaveFront(squeue);
    }
  }
  destroySqueue(&squeue);
  state.SetItemsProcessed(state.iterations() * n * 2);
}

void dequeEnds(benchmark::State &state) {
  const int64_t pattern = state.range(0), n = state.range(1);
  std::deque<std::string> deque;
  for (auto _ : state) {
    for (int64_t i = 0; i < n; ++i) {
      pattern == 1 ? deque.push_front(kText) : deque.push_back(kText);
    }
    for (int64_t i = 0; i < n; ++i) {
      pattern == 2 ? deque.pop_back() : deque.pop_front();
    }
  }
  state.SetItemsProcessed(state.iterations() * n * 2);
}

// Two allocations per string (a node of three pointers and the text copy), released in the
// order of the pattern.
void allocationFloor(benchmark::State &state) {
  const int64_t pattern = state.range(0), n = state.range(1);
  std::vector<void *> nodes(static_cast<size_t>(n));
  std::vector<char *> texts(static_cast<size_t>(n));
  for (auto _ : state) {
    for (int64_t i = 0; i < n; ++i) {
      nodes[i] = std::malloc(3 * sizeof(void *));
      texts[i] = static_cast<char *>(std::malloc(kText.size() + 1));
      std::memcpy(texts[i], kText.c_str(), kText.size() + 1);
    }
    for (int64_t i = 0; i < n; ++i) {
      const int64_t k = pattern == 0 ? i : n - 1 - i;
      std::free(texts[k]);
      std::free(nodes[k]);
    }
    benchmark::DoNotOptimize(nodes.data());
  }
  state.SetItemsProcessed(state.iterations() * n * 2);
}

void endArguments(benchmark::internal::Benchmark *benchmark) {
  for (int64_t pattern : {0, 1, 2}) {
    for (int64_t n : {1000, 10000, 100000, 1000000}) {
      benchmark->Args({pattern, n});
    }
  }
  benchmark->ArgNames({"pattern", "n"});
}

// A merge cycle: two strings of `bytes` bytes added, merged at the front, the result left.
void squeueMerge(benchmark::State &state) {
  const std::string text(static_cast<size_t>(state.range(0)), 'm');
  Squeue *squeue = nullptr;
  initSqueue(&squeue);
  for (auto _ : state) {
    addBack(squeue, text.c_str());
    addBack(squeue, text.c_str());
    mergeFront(squeue, 'f');
    leaveFront(squeue);
  }
  destroySqueue(&squeue);
  state.SetItemsProcessed(state.iterations());
}

void dequeMerge(benchmark::State &state) {
  const std::string text(static_cast<size_t>(state.range(0)), 'm');
  std::deque<std::string> deque;
  for (auto _ : state) {
    deque.push_back(text);
    deque.push_back(text);
    deque[0] += deque[1];
    deque.erase(deque.begin() + 1);
    deque.pop_front();
  }
  state.SetItemsProcessed(state.iterations());
}

// The merge cycle's required allocations: two nodes and copies, the joined buffer, the
// resized survivor, and every release.
void mergeFloor(benchmark::State &state) {
  const auto bytes = static_cast<size_t>(state.range(0));
  const std::string text(bytes, 'm');
  for (auto _ : state) {
    void *nodes[2] = {std::malloc(3 * sizeof(void *)), std::malloc(3 * sizeof(void *))};
    char *texts[2];
    for (char *&copy : texts) {
      copy = static_cast<char *>(std::malloc(bytes + 1));
      std::memcpy(copy, text.c_str(), bytes + 1);
    }
    auto *joined = static_cast<char *>(std::malloc(2 * bytes + 1));
    std::memcpy(joined, texts[0], bytes);
    std::memcpy(joined + bytes, texts[1], bytes + 1);
    texts[0] = static_cast<char *>(std::realloc(texts[0], 2 * bytes + 1));
    std::memcpy(texts[0], joined, 2 * bytes + 1);
    benchmark::DoNotOptimize(texts[0]);
    std::free(joined);
    std::free(texts[1]);
    std::free(nodes[1]);
    std::free(texts[0]);
    std::free(nodes[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

void squeueReverse(benchmark::State &state) {
  const int64_t n = state.range(0);
  Squeue *squeue = nullptr;
  initSqueue(&squeue);
  for (int64_t i = 0; i < n; ++i) {
    addBack(squeue, kText.c_str());
  }
  for (auto _ : state) {
    reverse(squeue);
  }
  destroySqueue(&squeue);
  state.SetItemsProcessed(state.iterations() * n);
}

void dequeReverse(benchmark::State &state) {
  const int64_t n = state.range(0);
  std::deque<std::string> deque(static_cast<size_t>(n), kText);
  for (auto _ : state) {
    std::reverse(deque.begin(), deque.end());
    benchmark::DoNotOptimize(deque.front());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(squeueEnds)->Apply(endArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(allocationFloor)->Apply(endArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(dequeEnds)->Apply(endArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(squeueMerge)->RangeMultiplier(4)->Range(16, 65536)->ArgName("bytes");
BENCHMARK(mergeFloor)->RangeMultiplier(4)->Range(16, 65536)->ArgName("bytes");
BENCHMARK(dequeMerge)->RangeMultiplier(4)->Range(16, 65536)->ArgName("bytes");
BENCHMARK(squeueReverse)->RangeMultiplier(10)->Range(1000, 1000000)->ArgName("n");
BENCHMARK(dequeReverse)->RangeMultiplier(10)->Range(1000, 1000000)->ArgName("n");

BENCHMARK_MAIN();
