// An Aho-Corasick automaton over letter codes that says, as a line of a grid is read letter by
// letter, whether some word (or its reverse) ends at the letter just read. The maker fills
// cells in reading order, so the four lines into a cell from cells already written (from the
// left, from above, from the upper left, from the upper right) are read by the time it comes
// to the cell: a state per line, and one step of the automaton, tell whether a fill letter
// would complete a word there in any of the eight directions.
#ifndef LABKIT_PUZZLE_LINE_AUTOMATON_H
#define LABKIT_PUZZLE_LINE_AUTOMATON_H

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class LineAutomaton {
public:
  using State = uint32_t;
  static constexpr State kStart = 0;

  // The automaton of the words and their reverses, or nothing when its table of states by
  // letters would pass `mostEntries` (an alphabet of thousands of letters).
  static std::optional<LineAutomaton> of(const std::vector<const std::u16string *> &words,
                                         size_t mostEntries) {
    LineAutomaton automaton;
    for (const std::u16string *word : words) {
      for (const char16_t letter : *word) {
        automaton.alphabet_ = std::max(automaton.alphabet_, size_t{letter} + 1);
      }
    }
    size_t letters = 0;
    for (const std::u16string *word : words) {
      letters += 2 * word->size();
    }
    if ((letters + 1) * automaton.alphabet_ > mostEntries) {
      return std::nullopt;
    }
    automaton.addState();
    for (const std::u16string *word : words) {
      automaton.add(*word);
      automaton.add({word->rbegin(), word->rend()});
    }
    automaton.link();
    return automaton;
  }

  // The state after reading letter in `state`; a letter no word holds (a hole of the grid
  // among them) starts the line again.
  State next(State state, char16_t letter) const {
    return letter < alphabet_ ? goto_[state * alphabet_ + letter] : kStart;
  }

  // True when a word or a reverse of one ends with the letter that led to state.
  bool completes(State state) const { return ends_[state]; }

private:
  static constexpr State kNone = UINT32_MAX;

  State addState() {
    goto_.resize(goto_.size() + alphabet_, kNone);
    ends_.push_back(false);
    return static_cast<State>(ends_.size() - 1);
  }

  void add(const std::u16string &word) {
    State state = kStart;
    for (const char16_t letter : word) {
      if (goto_[state * alphabet_ + letter] == kNone) {
        const State created = addState(); // (before the step is indexed: it grows goto_)
        goto_[state * alphabet_ + letter] = created;
      }
      state = goto_[state * alphabet_ + letter];
    }
    ends_[state] = true;
  }

  // Breadth first from the start, every missing step becomes the step of the longest proper
  // suffix's state, and a state ends a word when its suffix does.
  void link() {
    std::vector<State> suffix(ends_.size(), kStart);
    std::deque<State> queue;
    for (size_t letter = 0; letter < alphabet_; ++letter) {
      State &child = goto_[letter];
      if (child == kNone) {
        child = kStart;
      } else {
        queue.push_back(child);
      }
    }
    while (!queue.empty()) {
      const State state = queue.front();
      queue.pop_front();
      ends_[state] = ends_[state] || ends_[suffix[state]];
      for (size_t letter = 0; letter < alphabet_; ++letter) {
        State &child = goto_[state * alphabet_ + letter];
        const State fallback = goto_[suffix[state] * alphabet_ + letter];
        if (child == kNone) {
          child = fallback;
        } else {
          suffix[child] = fallback;
          queue.push_back(child);
        }
      }
    }
  }

  size_t alphabet_ = 1;
  std::vector<State> goto_; // the step from each state by each letter
  std::vector<bool> ends_;
};

#endif
