// The solver's engine for grids where the probe search would check many candidates: few
// distinct letters, or words that share long beginnings. An Aho-Corasick automaton of every
// reading (each pattern forwards and, if longer than one letter, backwards) runs along every
// line of the grid right, down, down-right and down-left, all lines at once, row by row, and
// every reading that ends at a cell is found through the automaton's output links. Found that
// way, the places of a pattern in one direction come in reading order, and the eight
// directions' lists merge in one pass: no sort, however many places there are.
#include "patterns.h"

#include "bands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <numeric>
#include <queue>
#include <span>

namespace labkit::wordsearch {

namespace {

constexpr int32_t kNone = -1;

// The automaton: a trie of the readings whose missing transitions lead where the longest
// proper suffix would, over a dense alphabet of the letters the readings use (symbol 0 is
// every other letter).
class Automaton {
public:
  Automaton(const std::vector<Pattern> &patterns) {
    symbols_.fill(0);
    for (const Pattern &pattern : patterns) {
      for (unsigned char c : pattern.text) {
        if (symbols_[c] == 0) {
          symbols_[c] = ++alphabet_;
        }
      }
    }
    ++alphabet_; // symbol 0
    addNode();
    for (size_t p = 0; p < patterns.size(); ++p) {
      add(Reading{static_cast<int32_t>(p), false}, patterns);
      if (patterns[p].text.size() > 1) {
        add(Reading{static_cast<int32_t>(p), true}, patterns);
      }
    }
    link();
  }

  int32_t start() const { return 0; }
  // The length of the longest reading.
  int depth() const { return *std::max_element(depth_.begin(), depth_.end()); }
  int32_t step(int32_t node, unsigned char letter) const {
    return next_[static_cast<size_t>(node) * alphabet_ + symbols_[letter]];
  }

  // Calls found(reading, length) for every reading that ends at node.
  template <typename Found> void endingAt(int32_t node, Found found) const {
    for (int32_t at = hasOutput(node) ? node : outputLink_[static_cast<size_t>(node)]; at != kNone;
         at = outputLink_[static_cast<size_t>(at)]) {
      for (int32_t r = firstOutput_[static_cast<size_t>(at)]; r != kNone;
           r = nextOutput_[static_cast<size_t>(r)]) {
        found(readings_[static_cast<size_t>(r)], depth_[static_cast<size_t>(at)]);
      }
    }
  }

private:
  int32_t addNode(int32_t depth = 0) {
    next_.resize(next_.size() + alphabet_, kNone);
    depth_.push_back(depth);
    firstOutput_.push_back(kNone);
    return static_cast<int32_t>(depth_.size()) - 1;
  }

  void add(Reading reading, const std::vector<Pattern> &patterns) {
    int32_t node = start();
    for (unsigned char c : reading.text(patterns)) {
      const size_t slot = static_cast<size_t>(node) * alphabet_ + symbols_[c];
      if (next_[slot] == kNone) {
        const int32_t child = addNode(depth_[static_cast<size_t>(node)] + 1);
        next_[slot] = child;
      }
      node = next_[slot];
    }
    readings_.push_back(reading);
    nextOutput_.push_back(firstOutput_[static_cast<size_t>(node)]);
    firstOutput_[static_cast<size_t>(node)] = static_cast<int32_t>(readings_.size()) - 1;
  }

  bool hasOutput(int32_t node) const { return firstOutput_[static_cast<size_t>(node)] != kNone; }

  // Breadth first: each node's failure (the longest proper suffix in the trie) completes its
  // missing transitions and gives its output link (the nearest failure that ends readings).
  void link() {
    const size_t nodes = depth_.size();
    std::vector<int32_t> failure(nodes, start());
    outputLink_.assign(nodes, kNone);
    std::queue<int32_t> queue;
    for (size_t s = 0; s < alphabet_; ++s) {
      int32_t &child = next_[s];
      if (child == kNone) {
        child = start();
      } else {
        queue.push(child);
      }
    }
    while (!queue.empty()) {
      const auto node = static_cast<size_t>(queue.front());
      queue.pop();
      const auto fail = static_cast<size_t>(failure[node]);
      outputLink_[node] = hasOutput(static_cast<int32_t>(fail)) ? failure[node] : outputLink_[fail];
      for (size_t s = 0; s < alphabet_; ++s) {
        int32_t &child = next_[node * alphabet_ + s];
        const int32_t viaFailure = next_[fail * alphabet_ + s];
        if (child == kNone) {
          child = viaFailure;
        } else {
          failure[static_cast<size_t>(child)] = viaFailure;
          queue.push(child);
        }
      }
    }
  }

  std::array<uint32_t, 256> symbols_{};
  size_t alphabet_ = 0;
  std::vector<int32_t> next_;        // nodes x alphabet_ transitions
  std::vector<int32_t> depth_;       // letters from the start
  std::vector<int32_t> firstOutput_; // the first reading ending at a node, or kNone
  std::vector<int32_t> outputLink_;  // the nearest proper suffix node with readings
  std::vector<Reading> readings_;
  std::vector<int32_t> nextOutput_; // the next reading ending at the same node
};

// The lines the automaton runs along, all walked from the top row down and, within a row,
// from left to right, so that the places of each reading come out in reading order. A line
// begins where a step back along it leaves the grid.
struct Line {
  Direction direction;
  // Which of the lines in this direction passes through (row, column) of a grid of `rows`
  // rows: 0 to rows + columns - 2.
  int through(int row, int column, int rows) const {
    switch (direction) {
    case Direction::kRight:
      return row;
    case Direction::kDown:
      return column;
    case Direction::kDownRight:
      return column - row + rows - 1;
    default: // down-left
      return column + row;
    }
  }
};
constexpr Line kLines[] = {
    {Direction::kRight}, {Direction::kDown}, {Direction::kDownRight}, {Direction::kDownLeft}};

// The places found, one list per pattern and direction, each in reading order.
class FoundPlaces {
public:
  explicit FoundPlaces(size_t patterns) : lists_(patterns * std::size(kAllDirections)) {}

  void add(size_t pattern, const Place &place) {
    lists_[pattern * std::size(kAllDirections) + static_cast<size_t>(place.direction) - 1]
        .push_back(PlaceCodes::of(place));
  }

  // Adds the places of `later`, every one of which reads after those here in its list.
  void append(FoundPlaces &&later) {
    for (size_t k = 0; k < lists_.size(); ++k) {
      lists_[k].insert(lists_[k].end(), later.lists_[k].begin(), later.lists_[k].end());
      std::vector<uint32_t>().swap(later.lists_[k]);
    }
  }

  // The places of each pattern in reading order: its eight lists merged.
  PatternPlaces merged() {
    PatternPlaces places(lists_.size() / std::size(kAllDirections));
    for (size_t p = 0; p < places.size(); ++p) {
      const auto lists =
          std::span(lists_).subspan(p * std::size(kAllDirections), std::size(kAllDirections));
      places[p] = merge(lists);
    }
    return places;
  }

private:
  // Past the code of every place.
  static constexpr uint64_t kExhausted = UINT64_MAX;

  static std::vector<uint32_t> merge(std::span<std::vector<uint32_t>> lists) {
    size_t total = 0;
    std::array<uint64_t, std::size(kAllDirections)> heads{};
    std::array<size_t, std::size(kAllDirections)> next{};
    for (size_t d = 0; d < lists.size(); ++d) {
      total += lists[d].size();
      heads[d] = lists[d].empty() ? kExhausted : lists[d].front();
    }
    std::vector<uint32_t> merged;
    merged.reserve(total);
    while (merged.size() < total) {
      const auto first =
          static_cast<size_t>(std::min_element(heads.begin(), heads.end()) - heads.begin());
      merged.push_back(lists[first][next[first]++]);
      heads[first] = next[first] < lists[first].size() ? lists[first][next[first]] : kExhausted;
    }
    for (std::vector<uint32_t> &list : lists) {
      std::vector<uint32_t>().swap(list);
    }
    return merged;
  }

  std::vector<std::vector<uint32_t>> lists_;
};

// The places found, as the directions in which each pattern reads from each cell: a byte a
// pattern and cell, which for few patterns on a small grid is less than the places
// themselves where they are many, and reads out in reading order with no merge.
class PlaceMasks {
public:
  PlaceMasks(size_t patterns, int rows, int columns)
      : rows_(rows), columns_(columns),
        masks_(patterns * static_cast<size_t>(rows) * static_cast<size_t>(columns)) {}

  void add(size_t pattern, const Place &place) {
    masks_[index(pattern, place.row, place.column)] |=
        static_cast<uint8_t>(1U << (static_cast<unsigned>(place.direction) - 1));
  }

  void append(PlaceMasks &&other) {
    for (size_t k = 0; k < masks_.size(); ++k) {
      masks_[k] |= other.masks_[k];
    }
  }

  PatternPlaces merged() const {
    const size_t cells = static_cast<size_t>(rows_) * static_cast<size_t>(columns_);
    PatternPlaces places(masks_.size() / cells);
    for (size_t p = 0; p < places.size(); ++p) {
      const auto first = masks_.begin() + static_cast<std::ptrdiff_t>(index(p, 0, 0));
      places[p].reserve(std::accumulate(
          first, first + static_cast<std::ptrdiff_t>(cells), size_t{0},
          [](size_t sum, uint8_t mask) { return sum + static_cast<size_t>(std::popcount(mask)); }));
      for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
          const uint8_t mask = masks_[index(p, r, c)];
          for (Direction direction : kAllDirections) {
            if ((mask >> (static_cast<unsigned>(direction) - 1) & 1U) != 0) {
              places[p].push_back(PlaceCodes::of(Place{r, c, direction}));
            }
          }
        }
      }
    }
    return places;
  }

private:
  size_t index(size_t pattern, int row, int column) const {
    return (pattern * static_cast<size_t>(rows_) + static_cast<size_t>(row)) *
               static_cast<size_t>(columns_) +
           static_cast<size_t>(column);
  }

  int rows_, columns_;
  std::vector<uint8_t> masks_;
};

// The most bytes of direction masks (patterns times cells) kept rather than lists of places.
constexpr size_t kMaskBytes = size_t{32} << 20;

// The places that end in the rows [first, end), found by running the automaton from row
// `warm` on: a line's state depends on its last `depth` letters alone (the deepest reading),
// so from that many rows back the states are those of a run from the top. Kept in a Store
// (FoundPlaces or PlaceMasks).
template <typename Store>
Store scanRows(const Automaton &automaton, const Letters &letters,
               const std::vector<Pattern> &patterns, int warm, int first, int end, Store found) {
  // The automaton's state on every line of every direction, lines begun at the start state.
  std::array<std::vector<int32_t>, std::size(kLines)> states;
  for (std::vector<int32_t> &lineStates : states) {
    lineStates.assign(static_cast<size_t>(letters.rows) + static_cast<size_t>(letters.columns),
                      automaton.start());
  }
  for (int r = warm; r < end; ++r) {
    for (int c = 0; c < letters.columns; ++c) {
      const auto letter = static_cast<unsigned char>(letters.at({r, c}));
      for (size_t l = 0; l < std::size(kLines); ++l) {
        int32_t &state = states[l][static_cast<size_t>(kLines[l].through(r, c, letters.rows))];
        state = automaton.step(state, letter);
        if (r < first) {
          continue;
        }
        const Direction direction = kLines[l].direction;
        automaton.endingAt(state, [&](Reading reading, int32_t length) {
          if (length == 1 && (reading.backwards || direction != Direction::kRight)) {
            return; // a one-letter word reads once per cell, to the right
          }
          const Cell start = cellAfter({r, c}, direction, 1 - length);
          found.add(static_cast<size_t>(reading.pattern),
                    placeOf(reading, patterns[static_cast<size_t>(reading.pattern)], start.row,
                            start.column, direction));
        });
      }
    }
  }
  return found;
}

// The places of every pattern, each band of rows scanned on a thread of its own into a Store
// made by newStore(), the bands' stores joined in order.
template <typename NewStore>
PatternPlaces scanBands(const Automaton &automaton, const Letters &letters,
                        const std::vector<Pattern> &patterns, int bandCount, NewStore newStore) {
  auto bands = inBands(letters.rows, bandCount, [&](int first, int end) {
    return scanRows(automaton, letters, patterns, std::max(0, first - automaton.depth()), first,
                    end, newStore());
  });
  for (size_t b = 1; b < bands.size(); ++b) {
    bands.front().append(std::move(bands[b]));
  }
  return bands.front().merged();
}

} // namespace

PatternPlaces automatonSearch(const Letters &letters, const std::vector<Pattern> &patterns,
                              bool listsOnly, int bands) {
  const Automaton automaton(patterns);
  const auto cells = static_cast<size_t>(letters.cellCount());
  if (!listsOnly && patterns.size() * cells <= kMaskBytes) {
    return scanBands(automaton, letters, patterns, bands,
                     [&] { return PlaceMasks(patterns.size(), letters.rows, letters.columns); });
  }
  return scanBands(automaton, letters, patterns, bands,
                   [&] { return FoundPlaces(patterns.size()); });
}

} // namespace labkit::wordsearch
