// Audits of puzzles: each word's count, the avoided words a grid spells, the leftover letters.
#include "labkit/wordsearch.h"

#include <algorithm>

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

// True when the letters of inner read inside those of outer, either way.
bool liesInside(const std::vector<std::string> &inner, const std::vector<std::string> &outer) {
  const auto found = [&](auto begin, auto end) {
    return std::search(outer.begin(), outer.end(), begin, end) != outer.end();
  };
  return !inner.empty() &&
         (found(inner.begin(), inner.end()) || found(inner.rbegin(), inner.rend()));
}

} // namespace

std::vector<bool> coveredCells(const Grid &grid, const Solution &solution) {
  std::vector<bool> covered(static_cast<size_t>(grid.rows()) * static_cast<size_t>(grid.columns()));
  for (const Answer &answer : solution) {
    const auto length = static_cast<int>(wordLetters(answer.word.text).size());
    for (const Place &place : answer.places) {
      for (int i = 0; i < length; ++i) {
        const Cell cell = place.letter(i);
        covered[static_cast<size_t>(cell.row) * static_cast<size_t>(grid.columns()) +
                static_cast<size_t>(cell.column)] = true;
      }
    }
  }
  return covered;
}

const WordList &defaultAvoidList() {
  static const WordList list = lettersOnlyWords(
      std::string_view(embedded::kDefaultAvoidList, embedded::kDefaultAvoidList_SIZE));
  return list;
}

namespace {

// The words of avoid that the listed words bring (their own, or inside one of them), and the
// others.
std::pair<WordList, WordList> splitAvoided(const WordList &avoid, const WordList &words,
                                           const Matching &matching) {
  std::vector<std::vector<std::string>> listed;
  for (const Word &word : words) {
    listed.push_back(matchKeys(word.text, matching));
  }
  std::pair<WordList, WordList> split;
  for (const Word &word : avoid) {
    const std::vector<std::string> keys = matchKeys(word.text, matching);
    const bool listsOwn = std::any_of(listed.begin(), listed.end(),
                                      [&](const auto &outer) { return liesInside(keys, outer); });
    (listsOwn ? split.first : split.second).push_back(word);
  }
  return split;
}

} // namespace

WordList avoidedWords(const WordList &avoid, const WordList &words, const Matching &matching) {
  return splitAvoided(avoid, words, matching).second;
}

bool occursOnce(const Answer &answer) {
  const Places &places = answer.places;
  return places.size() == 1 ||
         (places.size() == 2 &&
          reversed(places[0], wordLetters(answer.word.text).size()) == places[1]);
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

bool passes(const Audit &audit) {
  return audit.avoided.empty() &&
         std::all_of(audit.words.begin(), audit.words.end(),
                     [](const Answer &answer) { return occursOnce(answer); });
}

} // namespace labkit::wordsearch
