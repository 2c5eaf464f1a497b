// Work on a large grid split into bands of rows, one thread a band.
#ifndef LABKIT_WORDSEARCH_SOLVE_BANDS_H
#define LABKIT_WORDSEARCH_SOLVE_BANDS_H

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

namespace labkit::wordsearch {

// The fewest cells a band of rows is given a thread for. A second thread costs CPU time (on
// this project's machines the two cores share one core's caches): only a grid this large
// gains enough time from it.
inline constexpr long long kCellsPerBand = 2'000'000;

// How many bands to search a grid of `cells` cells in: one a core, each of at least
// cellsPerBand cells, at most one a row.
inline int bandCount(int rows, long long cells, long long cellsPerBand) {
  const auto cores = static_cast<long long>(std::max(1u, std::thread::hardware_concurrency()));
  return static_cast<int>(
      std::clamp(std::min(cores, cells / cellsPerBand), 1LL, static_cast<long long>(rows)));
}

// Runs work(begin, end) on `bands` bands of the rows [0, rows), each on a thread of its own,
// and returns the results in band order. An exception thrown by the work is thrown here.
template <typename Work> auto inBands(int rows, int bands, Work work) {
  using Result = decltype(work(0, 0));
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
