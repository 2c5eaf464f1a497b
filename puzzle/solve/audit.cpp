// Audits of puzzles: each word's count, the avoided words a grid spells, the leftover letters.
#include "labkit/wordsearch_solve.h"

#include <algorithm>
#include <unordered_map>

namespace labkit::embedded {
extern const char kDefaultAvoidList[];
extern const std::size_t kDefaultAvoidList_SIZE;
} // namespace labkit::embedded

namespace labkit::wordsearch {

namespace {

// The entries of a list, one a line, those with anything but letters left out.
WordList lettersOnlyWords(std::string_view text) {
  WordList words;
  long line = 0;
  for (size_t begin = 0; begin < text.size(); ++line) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    const std::string entry(text.substr(begin, end - begin));
    begin = end + 1;
    const std::vector<std::string> letters = wordLetters(entry);
    if (!letters.empty() && firstNonLetter(letters).empty()) {
      words.push_back(Word{entry, line + 1});
    }
  }
  return words;
}

} // namespace

const WordList &defaultAvoidList() {
  static const WordList list = lettersOnlyWords(
      std::string_view(embedded::kDefaultAvoidList, embedded::kDefaultAvoidList_SIZE));
  return list;
}

namespace {

// A word's match keys as one text, each key ended by a separator that no key holds.
std::string joinedKeys(auto begin, auto end) {
  std::string text;
  for (auto key = begin; key != end; ++key) {
    text += *key;
    text += '\x1f';
  }
  return text;
}

// The words of avoid by their keys, read either way, so that each stretch of a listed word's
// letters is looked up once rather than every avoided word searched for in every listed word.
class AvoidIndex {
public:
  AvoidIndex(const WordList &avoid, const Matching &matching) {
    for (size_t k = 0; k < avoid.size(); ++k) {
      const std::vector<std::string> keys = matchKeys(avoid[k].text, matching);
      if (keys.empty()) {
        continue;
      }
      lengths_.resize(std::max(lengths_.size(), keys.size() + 1));
      lengths_[keys.size()] = true;
      byKeys_[joinedKeys(keys.begin(), keys.end())].push_back(k);
      byKeys_[joinedKeys(keys.rbegin(), keys.rend())].push_back(k);
    }
  }

  // Marks in *brought the avoided words that lie inside a word of these keys.
  void markInside(const std::vector<std::string> &keys, std::vector<bool> *brought) const {
    for (size_t begin = 0; begin < keys.size(); ++begin) {
      std::string stretch;
      for (size_t end = begin + 1; end <= keys.size() && end - begin < lengths_.size(); ++end) {
        stretch += keys[end - 1];
        stretch += '\x1f';
        if (!lengths_[end - begin]) {
          continue;
        }
        if (const auto found = byKeys_.find(stretch); found != byKeys_.end()) {
          for (size_t k : found->second) {
            (*brought)[k] = true;
          }
        }
      }
    }
  }

private:
  std::unordered_map<std::string, std::vector<size_t>> byKeys_;
  std::vector<bool> lengths_; // true at the letter counts of avoided words
};

// The words of avoid that the listed words bring (their own, or inside one of them), and the
// others.
std::pair<WordList, WordList> splitAvoided(const WordList &avoid, const WordList &words,
                                           const Matching &matching) {
  const AvoidIndex index(avoid, matching);
  std::vector<bool> brought(avoid.size());
  for (const Word &word : words) {
    index.markInside(matchKeys(word.text, matching), &brought);
  }
  std::pair<WordList, WordList> split;
  for (size_t k = 0; k < avoid.size(); ++k) {
    (brought[k] ? split.first : split.second).push_back(avoid[k]);
  }
  return split;
}

} // namespace

WordList avoidedWords(const WordList &avoid, const WordList &words, const Matching &matching) {
  return splitAvoided(avoid, words, matching).second;
}

Audit auditPuzzle(const Puzzle &puzzle, const WordList &avoid, const Matching &matching) {
  auto [allowed, avoided] = splitAvoided(avoid, puzzle.words, matching);
  Audit audit{solve(puzzle, matching), {}, std::move(allowed), ""};
  for (Answer &answer : solve(Puzzle{puzzle.grid, avoided}, matching)) {
    if (!answer.places.empty()) {
      audit.avoided.push_back(std::move(answer));
    }
  }
  const std::vector<bool> covered = coveredCells(puzzle.grid, audit.words);
  for (int r = 0, k = 0; r < puzzle.grid.rows(); ++r) {
    for (int c = 0; c < puzzle.grid.columns(); ++c, ++k) {
      if (!covered[static_cast<size_t>(k)]) {
        audit.leftover += puzzle.grid.letter({r, c});
      }
    }
  }
  return audit;
}

} // namespace labkit::wordsearch
