// An Aho-Corasick automaton over letter codes that says, as a line of a grid is read letter by
// letter, whether some word (or its reverse) ends at the letter just read. The maker fills
// cells in reading order, so the four lines into a cell from cells already written (from the
// left, from above, from the upper left and from the upper right) are read by the time it
// comes to the cell: a state per line, and one step of the automaton, tell whether a fill
// letter would complete a word there in any of the eight directions.
//
// The states keep only the steps of the words' trie, sorted by letter, and a step that is not
// there follows the suffix links: so the automaton costs about its letters, whatever the size
// of the alphabet, and a step a few lookups among a state's letters (a table at the start,
// where every letter of the alphabet leads somewhere).
#ifndef LABKIT_PUZZLE_LINE_AUTOMATON_H
#define LABKIT_PUZZLE_LINE_AUTOMATON_H

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LineAutomaton {
public:
  using State = uint32_t;
  static constexpr State kStart = 0;

  // The automaton of the words and their reverses, or nothing when they hold more than
  // `mostLetters` letters (each may be a state).
  static std::optional<LineAutomaton> of(const std::vector<const std::u16string *> &words,
                                         size_t mostLetters) {
    size_t letters = 0;
    for (const std::u16string *word : words) {
      letters += 2 * word->size();
    }
    if (letters + 1 > mostLetters) {
      return std::nullopt;
    }
    std::vector<std::u16string> lines;
    lines.reserve(2 * words.size());
    for (const std::u16string *word : words) {
      lines.push_back(*word);
      lines.emplace_back(word->rbegin(), word->rend());
    }
    std::sort(lines.begin(), lines.end());
    LineAutomaton automaton;
    automaton.build(lines);
    automaton.link();
    return automaton;
  }

  // The state after reading letter in `state`; a letter no word holds (a hole of the grid
  // among them) starts the line again.
  State next(State state, char16_t letter) const {
    while (state >= tableRows_) {
      if (const std::optional<State> child = step(state, letter)) {
        return *child;
      }
      state = nodes_[state].suffix;
    }
    return letter < alphabet_ ? table_[state * alphabet_ + letter] : kStart;
  }

  // True when a word or a reverse of one ends with the letter that led to state.
  bool completes(State state) const { return nodes_[state].longestEnding != 0; }

  // The length of the longest word (or reverse) that ends with the letter that led to state,
  // or 0 when none does.
  uint32_t longestEnding(State state) const { return nodes_[state].longestEnding; }

  // How many of the letters read last the state remembers: a word ending later can begin no
  // earlier than they do.
  uint32_t depth(State state) const { return nodes_[state].depth; }

private:
  struct Node {
    uint32_t firstEdge;     // where the state's steps start in letters_
    State suffix;           // the state of its longest proper suffix
    uint32_t longestEnding; // see longestEnding()
    uint32_t depth;
  };

  // The trie of the sorted lines, breadth first: a state is a run of lines that share its
  // letters, and its children split the run by their next letter. Numbered in that order, the
  // states a line of random letters visits most (the shallow ones) lie together, and the
  // state a step leads to is the step's own number plus one.
  void build(const std::vector<std::u16string> &lines) {
    struct Run {
      size_t first, last; // of the lines
    };
    std::vector<Run> runs{{0, lines.size()}};
    for (State state = 0; state < runs.size(); ++state) {
      auto [first, last] = runs[state];
      const uint32_t depth = state == kStart ? 0 : nodes_[state].depth;
      if (state == kStart) {
        nodes_.push_back({0, kStart, 0, 0});
      }
      nodes_[state].firstEdge = static_cast<uint32_t>(letters_.size());
      while (first < last && lines[first].size() == depth) { // (a shorter line sorts first)
        nodes_[state].longestEnding = depth;
        ++first;
      }
      while (first < last) {
        const char16_t letter = lines[first][depth];
        size_t end = first;
        while (end < last && lines[end][depth] == letter) {
          ++end;
        }
        letters_.push_back(letter);
        nodes_.push_back({0, kStart, 0, depth + 1});
        runs.push_back({first, end});
        first = end;
      }
    }
    nodes_.push_back({static_cast<uint32_t>(letters_.size()), kStart, 0, 0}); // (the end)
  }

  // The trie's step from state by letter, if there is one.
  std::optional<State> step(State state, char16_t letter) const {
    const auto first = letters_.begin() + nodes_[state].firstEdge;
    const auto last = letters_.begin() + nodes_[state + 1].firstEdge;
    const auto found = std::lower_bound(first, last, letter);
    return found != last && *found == letter
               ? std::optional<State>(static_cast<State>(found - letters_.begin()) + 1)
               : std::nullopt;
  }

  // In breadth-first order (a suffix's state comes before), each state's suffix link is the
  // state of its longest proper suffix, and a word that ends at the suffix's state ends at it
  // too (when no longer one does). The first states, those a line is in most, get a row of
  // the table of every step: the trie's, or the suffix's.
  void link() {
    alphabet_ =
        letters_.empty() ? 1 : size_t{*std::max_element(letters_.begin(), letters_.end())} + 1;
    tableRows_ = std::clamp<size_t>(kMostTableEntries / alphabet_, 1, nodes_.size() - 1);
    table_.assign(tableRows_ * alphabet_, kStart);
    for (State state = 0; state + 1 < nodes_.size(); ++state) {
      const State suffix = nodes_[state].suffix;
      if (state < tableRows_ && state != kStart) {
        std::copy_n(table_.begin() + static_cast<std::ptrdiff_t>(suffix * alphabet_), alphabet_,
                    table_.begin() + static_cast<std::ptrdiff_t>(state * alphabet_));
      }
      for (uint32_t e = nodes_[state].firstEdge; e < nodes_[state + 1].firstEdge; ++e) {
        Node &child = nodes_[e + 1];
        child.suffix = state == kStart ? kStart : next(suffix, letters_[e]);
        if (child.longestEnding == 0) {
          child.longestEnding = nodes_[child.suffix].longestEnding;
        }
        if (state < tableRows_) {
          table_[state * alphabet_ + letters_[e]] = e + 1;
        }
      }
    }
  }

  std::vector<Node> nodes_;       // by state, and one past the last that ends the last one's steps
  std::vector<char16_t> letters_; // the trie's steps, each state's in the order of the letters
  static constexpr size_t kMostTableEntries = size_t{1} << 20;
  size_t alphabet_ = 1;      // the largest letter, and one
  size_t tableRows_ = 1;     // the states with a row of table_
  std::vector<State> table_; // the step from each of those by each letter
};

#endif
