// The grid search: fill phase cost per slot as the window grows, match phase cost per slot
// against the straightforward compare of every slot with every word, and a whole solve by
// word_puzzle's solver against a brute-force solver that compares letters.
#include "puzzle2D.h"
#include "solver.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<char> randomGrid(int32_t side, std::mt19937 &random) {
  std::vector<char> grid(static_cast<size_t>(side) * (side + 2), '\0');
  for (int32_t r = 0; r < side; ++r) {
    for (int32_t c = 0; c < side; ++c) {
      grid[static_cast<size_t>(r) * (side + 2) + c] = static_cast<char>('a' + random() % 26);
    }
  }
  return grid;
}

// Fill phase alone (no words): cost per filled slot for a window of range(1) letters, N = 1024.
void fillPhase(benchmark::State &state) {
  const int32_t side = 1024;
  WordSearch *search = state.range(0) == 0 ? checkRight : checkTopLeft;
  const auto window = static_cast<int32_t>(state.range(1));
  std::mt19937 random(1);
  const std::vector<char> grid = randomGrid(side, random);
  std::vector<uint64_t> cellHashes(grid.size(), 0);
  for (auto _ : state) {
    search(side, side + 2, grid.data(), 0, window + 1, nullptr, cellHashes.data(), nullptr,
           window + 1, nullptr);
    benchmark::DoNotOptimize(cellHashes.data());
  }
  const int64_t reach = side - window + 1;
  state.SetItemsProcessed(state.iterations() * (state.range(0) == 0 ? side : reach) * reach);
}

// A filled table and words of which every other one occurs in it.
struct MatchData {
  int32_t rows, cols;
  std::vector<uint64_t> cellHashes;
  std::vector<uint64_t> wordHashes;
};

MatchData matchData(int32_t words) {
  std::mt19937_64 random(2);
  MatchData data{256, 258, {}, {}};
  data.cellHashes.resize(static_cast<size_t>(data.rows) * data.cols);
  for (uint64_t &slot : data.cellHashes) {
    slot = random() % 8 == 0 ? 0 : random();
  }
  for (int32_t k = 0; k < words; ++k) {
    data.wordHashes.push_back(k % 2 == 0 ? data.cellHashes[random() % data.cellHashes.size()]
                                         : random());
  }
  return data;
}

// The module's match phase alone: a window longer than the side fills nothing.
void matchPhase(benchmark::State &state) {
  MatchData data = matchData(static_cast<int32_t>(state.range(0)));
  std::vector<Found> found(data.wordHashes.size());
  const auto count = static_cast<int32_t>(data.wordHashes.size());
  for (auto _ : state) {
    checkRight(data.rows, data.cols, nullptr, count, 1, nullptr, data.cellHashes.data(),
               data.wordHashes.data(), data.cols, found.data());
    benchmark::DoNotOptimize(found.data());
  }
  state.SetItemsProcessed(state.iterations() * data.rows * data.cols);
}

// The straightforward match: every slot against every word.
void matchPhaseStraightforward(benchmark::State &state) {
  MatchData data = matchData(static_cast<int32_t>(state.range(0)));
  std::vector<Found> found(data.wordHashes.size());
  for (auto _ : state) {
    for (int32_t row = 0; row < data.rows; ++row) {
      for (int32_t col = 0; col < data.cols; ++col) {
        const uint64_t slot = data.cellHashes[static_cast<size_t>(row) * data.cols + col];
        for (size_t k = 0; k < data.wordHashes.size(); ++k) {
          if (data.wordHashes[k] == slot && slot != 0) {
            found[k] = Found{row, col, 1};
          }
        }
      }
    }
    benchmark::DoNotOptimize(found.data());
  }
  state.SetItemsProcessed(state.iterations() * data.rows * data.cols);
}

// A 1000 x 1000 puzzle with 1000 words of 3 to 12 letters, every other one planted.
const Puzzle &bigPuzzle() {
  static const Puzzle puzzle = [] {
    std::mt19937 random(3);
    Puzzle p;
    const int side = 1000;
    for (int r = 0; r < side; ++r) {
      std::string row;
      for (int c = 0; c < side; ++c) {
        row += static_cast<char>('a' + random() % 26);
      }
      p.rows.push_back(row);
    }
    for (int k = 0; k < 1000; ++k) {
      const int length = 3 + static_cast<int>(random() % 10);
      const GridStep step = directionStep(1 + static_cast<int32_t>(random() % 8));
      int r = 0, c = 0;
      do {
        r = static_cast<int>(random() % side);
        c = static_cast<int>(random() % side);
      } while (r + (length - 1) * step.rows < 0 || r + (length - 1) * step.rows >= side ||
               c + (length - 1) * step.cols < 0 || c + (length - 1) * step.cols >= side);
      std::string word;
      for (int i = 0; i < length; ++i) {
        word += k % 2 == 0 ? p.rows[r + i * step.rows][c + i * step.cols]
                           : static_cast<char>('a' + random() % 26);
      }
      p.words.push_back(word);
    }
    return p;
  }();
  return puzzle;
}

void solveWithGridSearch(benchmark::State &state) {
  const Puzzle &puzzle = bigPuzzle();
  for (auto _ : state) {
    benchmark::DoNotOptimize(solvePuzzle(puzzle));
  }
}

// Brute force: from every cell, in every direction, compare the letters of every word.
void solveByBruteForce(benchmark::State &state) {
  const Puzzle &puzzle = bigPuzzle();
  const int side = static_cast<int>(puzzle.rows.size());
  for (auto _ : state) {
    std::vector<std::vector<Found>> results(puzzle.words.size());
    for (size_t k = 0; k < puzzle.words.size(); ++k) {
      const std::string &word = puzzle.words[k];
      for (int32_t dir = 1; dir <= 8; ++dir) {
        Found last{-1, -1, 0};
        for (int r = 0; r < side; ++r) {
          for (int c = 0; c < side; ++c) {
            if (occursAt(puzzle.rows, word, Found{r, c, dir})) {
              last = Found{r, c, dir};
            }
          }
        }
        if (last.dir != 0) {
          results[k].push_back(last);
        }
      }
    }
    benchmark::DoNotOptimize(results);
  }
}

} // namespace

BENCHMARK(fillPhase)
    ->ArgsProduct({{0, 1}, {4, 16, 64, 512}})
    ->ArgNames({"diagonal", "window"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(matchPhase)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("words");
BENCHMARK(matchPhaseStraightforward)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("words");
BENCHMARK(solveWithGridSearch)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK(solveByBruteForce)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

BENCHMARK_MAIN();
