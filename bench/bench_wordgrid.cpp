// The grid search: fill phase cost per slot as the window grows, match phase cost per slot
// against the straightforward compare of every slot with every word, and whole solves by
// word_puzzle's solver against a trie solver and an Aho-Corasick solver; and the maker.
#include "labkit/wordsearch.h"
#include "peer_solvers.h"
#include "puzzle2D.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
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

// The puzzles the solvers are timed on: random letters from the first `alphabet` letters, and
// words of `shortest` to `longest` letters of which every other one is read off the grid in a
// random direction (long enough on small alphabets that the places found stay in the
// millions); or, on a grid of one letter, words that run along it for 30 letters and then end
// in two other letters, so that they never occur (kSharedPrefix), or words of that letter of
// every length from 1 to `words`, so that every cell starts one in every direction
// (kEveryLength: the output is the work).
struct PuzzleSize {
  int side, words, alphabet = 26, shortest = 3, longest = 15;
  enum Words { kGenerated, kSharedPrefix, kEveryLength } kind = kGenerated;
};
constexpr PuzzleSize kPuzzles[] = {{300, 100},
                                   {1000, 1000},
                                   {2000, 5000},
                                   {1000, 100000},
                                   {1000, 1000, 2, 12, 20},
                                   {1000, 10000, 2, 12, 20},
                                   {1000, 100000, 4, 8, 15},
                                   {1000, 625, 1, 32, 32, PuzzleSize::kSharedPrefix},
                                   {4000, 1000},
                                   {500, 1000},
                                   {300, 64, 1, 1, 64, PuzzleSize::kEveryLength}};

namespace ws = labkit::wordsearch;

// Words of 30 a's and then two of the letters b to z, all different.
std::vector<std::string> prefixedWords(int count) {
  std::vector<std::string> words;
  words.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    words.push_back(std::string(30, 'a') + static_cast<char>('b' + k / 25 % 25) +
                    static_cast<char>('b' + k % 25));
  }
  return words;
}

PeerPuzzle generatedPuzzle(PuzzleSize size) {
  std::mt19937 random(3);
  PeerPuzzle p;
  for (int r = 0; r < size.side; ++r) {
    std::string row;
    for (int c = 0; c < size.side; ++c) {
      row += static_cast<char>('a' + random() % size.alphabet);
    }
    p.rows.push_back(row);
  }
  if (size.kind == PuzzleSize::kEveryLength) {
    for (int length = 1; length <= size.words; ++length) {
      p.words.emplace_back(static_cast<size_t>(length), 'a');
    }
    return p;
  }
  if (size.kind == PuzzleSize::kSharedPrefix) {
    p.words = prefixedWords(size.words);
    return p;
  }
  for (int k = 0; k < size.words; ++k) {
    const int length =
        size.shortest +
        static_cast<int>(random() % static_cast<unsigned>(size.longest - size.shortest + 1));
    const ws::Step step = ws::stepOf(ws::kAllDirections[random() % 8]);
    int r = 0, c = 0;
    do {
      r = static_cast<int>(random() % size.side);
      c = static_cast<int>(random() % size.side);
    } while (r + (length - 1) * step.rows < 0 || r + (length - 1) * step.rows >= size.side ||
             c + (length - 1) * step.columns < 0 || c + (length - 1) * step.columns >= size.side);
    std::string word;
    for (int i = 0; i < length; ++i) {
      word += k % 2 == 0 ? p.rows[r + i * step.rows][c + i * step.columns]
                         : static_cast<char>('a' + random() % size.alphabet);
    }
    p.words.push_back(word);
  }
  return p;
}

// A puzzle of a benchmark case as the peers take it and as word_puzzle's library does.
struct BenchPuzzle {
  PeerPuzzle peer;
  ws::Puzzle puzzle;
};

ws::Solution gridSearchSolve(const BenchPuzzle &puzzle) { return ws::solve(puzzle.puzzle); }
// The places of each word, as the library's solver finds them, in the peers' form.
Places gridSearchPlaces(const BenchPuzzle &puzzle) {
  Places places;
  for (const ws::Answer &answer : gridSearchSolve(puzzle)) {
    places.emplace_back(answer.places.begin(), answer.places.end());
  }
  return places;
}
Places trieSolveOf(const BenchPuzzle &puzzle) { return trieSolve(puzzle.peer); }
Places ahoCorasickSolveOf(const BenchPuzzle &puzzle) { return ahoCorasickSolve(puzzle.peer); }

// The puzzle of a benchmark case, made once; the first time, the three solvers' answers are
// compared, and the benchmark stops unless they agree.
const BenchPuzzle &checkedPuzzle(int64_t index) {
  static std::vector<std::unique_ptr<BenchPuzzle>> puzzles(std::size(kPuzzles));
  if (!puzzles[index]) {
    auto puzzle = std::make_unique<BenchPuzzle>();
    puzzle->peer = generatedPuzzle(kPuzzles[index]);
    puzzle->puzzle.grid = ws::Grid::ofRows(puzzle->peer.rows);
    for (const std::string &word : puzzle->peer.words) {
      puzzle->puzzle.words.push_back(ws::Word{word});
    }
    const Places answers = gridSearchPlaces(*puzzle);
    if (trieSolveOf(*puzzle) != answers || ahoCorasickSolveOf(*puzzle) != answers) {
      std::fprintf(stderr, "puzzle %lld: the solvers disagree\n", static_cast<long long>(index));
      std::exit(1);
    }
    puzzles[index] = std::move(puzzle);
  }
  return *puzzles[index];
}

template <auto solve> void solvePuzzleWith(benchmark::State &state) {
  const BenchPuzzle &puzzle = checkedPuzzle(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(solve(puzzle));
  }
  state.counters["side"] = static_cast<double>(puzzle.peer.rows.size());
  state.counters["words"] = static_cast<double>(puzzle.peer.words.size());
}

void solveWithGridSearch(benchmark::State &state) { solvePuzzleWith<gridSearchSolve>(state); }
void solveWithTrie(benchmark::State &state) { solvePuzzleWith<trieSolveOf>(state); }
void solveWithAhoCorasick(benchmark::State &state) { solvePuzzleWith<ahoCorasickSolveOf>(state); }

// `count` random words of 4 to 9 letters.
ws::WordList randomWords(std::mt19937 &random, long count) {
  ws::WordList list;
  for (long k = 1; k <= count; ++k) {
    std::string word;
    for (int i = 0, length = 4 + static_cast<int>(random() % 6); i < length; ++i) {
      word += static_cast<char>('a' + random() % 26);
    }
    list.push_back(ws::Word{word, k});
  }
  return list;
}

// The maker: a 40 x 40 puzzle of 60 random words of 4 to 9 letters, a new seed each time.
void makePuzzle40x60(benchmark::State &state) {
  std::mt19937 random(4);
  const ws::WordList list = randomWords(random, 60);
  ws::MakeOptions options;
  options.side = 40;
  for (auto _ : state) {
    ws::Result<ws::MadePuzzle> puzzle = ws::makePuzzle(list, options, "bench");
    if (!puzzle) {
      state.SkipWithError(puzzle.error().message.c_str());
      break;
    }
    ++options.seed;
    benchmark::DoNotOptimize(puzzle);
  }
}

// The audit of a long list against its solve: a 300 x 300 random grid and `words` random
// words, audited with 10,000 random words to avoid, or only solved.
ws::Puzzle longListPuzzle(long words) {
  std::mt19937 random(9);
  std::vector<std::string> rows;
  for (const std::vector<char> grid = randomGrid(300, random); rows.size() < 300;) {
    rows.emplace_back(&grid[rows.size() * 302], 300);
  }
  return {ws::Grid::ofRows(rows), randomWords(random, words)};
}

void auditLongList(benchmark::State &state) {
  const ws::Puzzle puzzle = longListPuzzle(state.range(0));
  std::mt19937 random(10);
  const ws::WordList avoid = randomWords(random, 10000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ws::auditPuzzle(puzzle, avoid));
  }
}

void solveLongList(benchmark::State &state) {
  const ws::Puzzle puzzle = longListPuzzle(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ws::solve(puzzle));
  }
}

// A book against its puzzles: 100 puzzles of 15 x 15 with 20 random words each, made and
// written as text, or made and printed as a PDF book (one core, like the text).
constexpr int kBookPuzzles = 100;

std::vector<ws::MadePuzzle> hundredPuzzles(const std::vector<ws::WordList> &lists) {
  std::vector<ws::MadePuzzle> puzzles;
  ws::MakeOptions options;
  options.side = options.columns = 15;
  for (const ws::WordList &list : lists) {
    options.seed = puzzles.size() + 1;
    puzzles.push_back(ws::makePuzzle(list, options, "bench").value());
  }
  return puzzles;
}

std::vector<ws::WordList> hundredLists() {
  std::mt19937 random(7);
  std::vector<ws::WordList> lists;
  lists.reserve(kBookPuzzles);
  for (int k = 0; k < kBookPuzzles; ++k) {
    lists.push_back(randomWords(random, 20));
  }
  return lists;
}

void makeHundredPuzzlesAsText(benchmark::State &state) {
  const std::vector<ws::WordList> lists = hundredLists();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const ws::MadePuzzle &made : hundredPuzzles(lists)) {
      bytes += ws::renderSheet(made.puzzle, made.solution, ws::Format::kText)->size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}

void makeHundredPuzzlesAsBook(benchmark::State &state) {
  const std::vector<ws::WordList> lists = hundredLists();
  for (auto _ : state) {
    std::vector<ws::BookPuzzle> book;
    for (ws::MadePuzzle &made : hundredPuzzles(lists)) {
      book.push_back({"Puzzle", std::move(made.puzzle), std::move(made.solution)});
    }
    benchmark::DoNotOptimize(ws::printedBook("A hundred puzzles", book, {}));
  }
}

// The same printed sheet (a puzzle of 15 x 15 with 20 random words, its name line and list) in
// English, in English named as a language ("en": the texts looked up, Pango told the language),
// French, Arabic (right to left) and Japanese (in its CJK face): the language costs a page next
// to nothing; its script's shaping and fonts may cost more.
constexpr const char *kPageLanguages[] = {"", "en", "fr", "ar", "ja"};

void printSheetInLanguage(benchmark::State &state) {
  std::mt19937 random(7);
  ws::MakeOptions make;
  make.side = make.columns = 15;
  make.seed = 1;
  const ws::MadePuzzle made = ws::makePuzzle(randomWords(random, 20), make, "bench").value();
  ws::RenderOptions options;
  options.nameLine = true;
  options.language = kPageLanguages[state.range(0)];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ws::renderSheet(made.puzzle, made.solution, ws::Format::kPdf, options));
  }
  state.SetLabel(options.language.empty() ? "English" : options.language);
}

// The letters a to z written in another script: the same puzzle, letters of more bytes.
struct Script {
  const char *name;
  std::vector<std::string> letters; // for a to z
};

std::vector<std::string> lettersFrom(char32_t first, const char *after = "") {
  std::vector<std::string> letters;
  for (char32_t code = first; letters.size() < 26; ++code) {
    std::string letter;
    if (code < 0x800) {
      letter += static_cast<char>(0xC0 | (code >> 6));
    } else {
      letter += static_cast<char>(0xE0 | (code >> 12));
      letter += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    letter += static_cast<char>(0x80 | (code & 0x3F));
    letters.push_back(letter + after);
  }
  return letters;
}

const Script &scriptOf(int64_t index) {
  static const Script kScripts[] = {
      {"ascii", {}},
      {"cyrillic", lettersFrom(U'\u0430')},             // а, б, в, ...
      {"devanagari", lettersFrom(U'\u0915', "\u093f")}, // कि, खि, गि, ...: a consonant and a sign
      {"chinese", lettersFrom(U'\u4e00')},
  };
  return kScripts[index];
}

std::string inScript(const std::string &text, const Script &script) {
  if (script.letters.empty()) {
    return text;
  }
  std::string written;
  for (char c : text) {
    written += script.letters[static_cast<size_t>(c - 'a')];
  }
  return written;
}

// Puzzle 1 (1000 x 1000, 1000 words) written in a script: solve() alone, the puzzle read
// beforehand. The places must be the ASCII puzzle's.
void solveInScript(benchmark::State &state) {
  const BenchPuzzle &ascii = checkedPuzzle(1);
  const Script &script = scriptOf(state.range(0));
  std::vector<std::string> rows;
  for (const std::string &row : ascii.peer.rows) {
    rows.push_back(inScript(row, script));
  }
  ws::Puzzle puzzle{ws::Grid::ofRows(rows), {}};
  for (const std::string &word : ascii.peer.words) {
    puzzle.words.push_back(ws::Word{inScript(word, script)});
  }
  const ws::Solution first = ws::solve(puzzle);
  const Places expected = gridSearchPlaces(ascii);
  for (size_t k = 0; k < first.size(); ++k) {
    if (first[k].places != expected[k]) {
      state.SkipWithError("the places differ from the ASCII puzzle's");
      return;
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ws::solve(puzzle));
  }
  state.SetLabel(script.name);
}

// Thin grids against the square grid of as many cells: 2 x 5000, 5000 x 2 and 1 x 5000
// against 100 x 100, each of random letters and the same 50 random words of 4 to 9 letters,
// every other one written along the grid's longer side. The grid's shape is the one
// difference, so the thin grids' times over the square's are what a thin grid costs.
struct ThinGrid {
  int rows, columns;
};
constexpr ThinGrid kThinGrids[] = {{100, 100}, {2, 5000}, {5000, 2}, {1, 5000}};

ws::Puzzle thinGridPuzzle(ThinGrid shape) {
  std::mt19937 random(11);
  const ws::WordList words = randomWords(random, 50);
  std::vector<std::string> rows(static_cast<size_t>(shape.rows));
  for (std::string &row : rows) {
    for (int c = 0; c < shape.columns; ++c) {
      row += static_cast<char>('a' + random() % 26);
    }
  }
  const bool across = shape.columns >= shape.rows;
  const int longer = across ? shape.columns : shape.rows,
            shorter = across ? shape.rows : shape.columns;
  for (size_t k = 0; k < words.size(); k += 2) {
    const std::string &word = words[k].text;
    const int line = static_cast<int>(random() % static_cast<unsigned>(shorter));
    const int start = static_cast<int>(random() % (longer - word.size() + 1));
    for (size_t i = 0; i < word.size(); ++i) {
      const int along = start + static_cast<int>(i);
      (across ? rows[line][along] : rows[along][line]) = word[i];
    }
  }
  return {ws::Grid::ofRows(rows), words};
}

void solveThinGrid(benchmark::State &state) {
  const ThinGrid shape = kThinGrids[state.range(0)];
  const ws::Puzzle puzzle = thinGridPuzzle(shape);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ws::solve(puzzle));
  }
  state.SetLabel(std::to_string(shape.rows) + " x " + std::to_string(shape.columns));
}

void puzzleArguments(benchmark::internal::Benchmark *benchmark) {
  for (int64_t index = 0; index < static_cast<int64_t>(std::size(kPuzzles)); ++index) {
    benchmark->Arg(index);
  }
  benchmark->ArgName("puzzle")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

} // namespace

BENCHMARK(fillPhase)
    ->ArgsProduct({{0, 1}, {4, 16, 64, 512}})
    ->ArgNames({"diagonal", "window"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(matchPhase)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("words");
BENCHMARK(matchPhaseStraightforward)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("words");
BENCHMARK(solveWithGridSearch)->Apply(puzzleArguments);
BENCHMARK(solveWithTrie)->Apply(puzzleArguments);
BENCHMARK(solveWithAhoCorasick)->Apply(puzzleArguments);
BENCHMARK(solveThinGrid)
    ->DenseRange(0, static_cast<int64_t>(std::size(kThinGrids)) - 1)
    ->ArgName("grid")
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK(auditLongList)->Arg(1000)->Arg(100000)->ArgName("words")->Unit(benchmark::kMillisecond);
BENCHMARK(solveLongList)->Arg(1000)->Arg(100000)->ArgName("words")->Unit(benchmark::kMillisecond);
BENCHMARK(makePuzzle40x60)->Unit(benchmark::kMillisecond);
BENCHMARK(makeHundredPuzzlesAsText)->Unit(benchmark::kMillisecond);
BENCHMARK(makeHundredPuzzlesAsBook)->Unit(benchmark::kMillisecond);
BENCHMARK(printSheetInLanguage)
    ->DenseRange(0, static_cast<int64_t>(std::size(kPageLanguages)) - 1)
    ->ArgName("language")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(solveInScript)
    ->DenseRange(0, 3)
    ->ArgName("script")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

BENCHMARK_MAIN();
