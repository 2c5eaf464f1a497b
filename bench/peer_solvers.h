// Two plain word-search solvers that word_puzzle's solver is measured against: a trie walked
// from every cell in every direction, and an Aho-Corasick automaton run along every line in
// every direction. Both give the solver's answers (every occurrence, in reading order; a
// one-letter word once per cell), which the benchmark checks before it times anything. They
// take puzzles of lower-case letters a to z.
#ifndef LABKIT_BENCH_PEER_SOLVERS_H
#define LABKIT_BENCH_PEER_SOLVERS_H

#include "labkit/wordsearch.h"

#include <algorithm>
#include <array>
#include <queue>
#include <string>
#include <vector>

using labkit::wordsearch::Direction;
using labkit::wordsearch::Place;
using labkit::wordsearch::stepOf;

// A puzzle as the peers take it: rows of letters and the words, in lower case.
struct PeerPuzzle {
  std::vector<std::string> rows;
  std::vector<std::string> words;
};

using Places = std::vector<std::vector<Place>>;

// The letters of a puzzle's grid in one array, row after row.
struct FlatGrid {
  explicit FlatGrid(const PeerPuzzle &puzzle) : side(static_cast<int32_t>(puzzle.rows.size())) {
    for (const std::string &row : puzzle.rows) {
      letters += row;
    }
  }
  int32_t side;
  std::string letters;
  int letter(int32_t row, int32_t col) const { return letters[int64_t{row} * side + col] - 'a'; }
  bool inside(int32_t row, int32_t col) const {
    return row >= 0 && row < side && col >= 0 && col < side;
  }
};

// A trie of the words: node 0 is the root, a child index of 0 means no child.
struct Trie {
  explicit Trie(const std::vector<std::string> &words) : next(1), ends(1) {
    for (size_t k = 0; k < words.size(); ++k) {
      int32_t node = 0;
      for (char c : words[k]) {
        if (next[node][c - 'a'] == 0) {
          next[node][c - 'a'] = static_cast<int32_t>(next.size());
          next.emplace_back(); // may move the nodes: no reference into them is held
          ends.emplace_back();
        }
        node = next[node][c - 'a'];
      }
      ends[node].push_back(static_cast<int32_t>(k));
    }
  }
  std::vector<std::array<int32_t, 26>> next;
  std::vector<std::vector<int32_t>> ends; // the words that end at each node
};

inline Places trieSolve(const PeerPuzzle &puzzle) {
  const FlatGrid grid(puzzle);
  const Trie trie(puzzle.words);
  Places places(puzzle.words.size());
  for (int32_t r = 0; r < grid.side; ++r) {
    for (int32_t c = 0; c < grid.side; ++c) {
      for (int32_t dir = 1; dir <= 8; ++dir) {
        const auto step = stepOf(static_cast<Direction>(dir));
        int32_t node = 0;
        for (int32_t row = r, col = c, length = 1; grid.inside(row, col);
             row += step.rows, col += step.columns, ++length) {
          node = trie.next[node][grid.letter(row, col)];
          if (node == 0) {
            break;
          }
          for (int32_t k : trie.ends[node]) {
            if (length > 1 || dir == 1) {
              places[k].push_back(Place{r, c, static_cast<Direction>(dir)});
            }
          }
        }
      }
    }
  }
  return places;
}

// An Aho-Corasick automaton of the words, with its transitions completed, and for each node
// the nearest node along its suffix links at which a word ends.
struct Automaton {
  explicit Automaton(const std::vector<std::string> &words) : trie(words) {
    const size_t nodes = trie.next.size();
    fail.assign(nodes, 0);
    output.assign(nodes, -1);
    std::queue<int32_t> queue;
    for (int32_t &child : trie.next[0]) {
      if (child != 0) {
        queue.push(child);
      }
    }
    while (!queue.empty()) {
      const int32_t node = queue.front();
      queue.pop();
      const int32_t suffix = fail[node];
      output[node] = trie.ends[suffix].empty() ? output[suffix] : suffix;
      for (int letter = 0; letter < 26; ++letter) {
        int32_t &child = trie.next[node][letter];
        if (child != 0) {
          fail[child] = trie.next[suffix][letter];
          queue.push(child);
        } else {
          child = trie.next[suffix][letter];
        }
      }
    }
  }
  Trie trie;
  std::vector<int32_t> fail, output;
};

inline Places ahoCorasickSolve(const PeerPuzzle &puzzle) {
  const FlatGrid grid(puzzle);
  const Automaton automaton(puzzle.words);
  Places places(puzzle.words.size());
  // Records every word that ends at (row, col), read in direction dir.
  auto report = [&](int32_t node, int32_t row, int32_t col, int32_t dir, auto step) {
    for (; node > 0; node = automaton.output[node]) {
      for (int32_t k : automaton.trie.ends[node]) {
        const auto last = static_cast<int32_t>(puzzle.words[k].size()) - 1;
        if (last > 0 || dir == 1) {
          places[k].push_back(Place{row - last * step.rows, col - last * step.columns,
                                    static_cast<Direction>(dir)});
        }
      }
    }
  };
  for (int32_t dir = 1; dir <= 8; ++dir) {
    const auto step = stepOf(static_cast<Direction>(dir));
    for (int32_t r = 0; r < grid.side; ++r) {
      for (int32_t c = 0; c < grid.side; ++c) {
        if (grid.inside(r - step.rows, c - step.columns)) {
          continue; // not the start of a line
        }
        int32_t node = 0;
        for (int32_t row = r, col = c; grid.inside(row, col);
             row += step.rows, col += step.columns) {
          node = automaton.trie.next[node][grid.letter(row, col)];
          report(node, row, col, dir, step);
        }
      }
    }
  }
  for (std::vector<Place> &found : places) {
    std::sort(found.begin(), found.end(), labkit::wordsearch::readsBefore);
  }
  return places;
}

#endif
