// Work on a large grid split into bands of rows, one thread a band.
#ifndef LABKIT_WORDSEARCH_SOLVE_BANDS_H
#define LABKIT_WORDSEARCH_SOLVE_BANDS_H

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

namespace labkit::wordsearch {

// Below this many cells a grid is searched on one thread: starting another costs more.
inline constexpr long long kCellsPerThread = 250'000;

// Runs work(begin, end) on bands of the rows [0, rows), one band a core (one band for a grid
// of fewer cells than two threads' worth), and returns the results in band order. An
// exception thrown by the work is thrown here.
template <typename Work> auto inBands(int rows, long long cells, Work work) {
  using Result = decltype(work(0, 0));
  const auto cores = static_cast<long long>(std::max(1u, std::thread::hardware_concurrency()));
  const auto bands = static_cast<int>(
      std::clamp(std::min(cores, cells / kCellsPerThread), 1LL, static_cast<long long>(rows)));
  const auto bandStart = [&](int band) {
    return static_cast<int>(static_cast<long long>(rows) * band / bands);
  };
  std::vector<std::future<Result>> others;
  for (int band = 1; band < bands; ++band) {
    others.push_back(std::async(std::launch::async, work, bandStart(band), bandStart(band + 1)));
  }
  std::vector<Result> results;
  results.push_back(work(0, bandStart(1)));
  for (std::future<Result> &other : others) {
    results.push_back(other.get());
  }
  return results;
}

} // namespace labkit::wordsearch

#endif
