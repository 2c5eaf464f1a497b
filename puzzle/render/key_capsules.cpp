// The answer key's capsules and their colours.
#include "key_capsules.h"

#include "markup_text.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace labkit::wordsearch {

namespace {

// Past this many pairs of capsules on touching cells (or kMostColouredCapsules capsules), a
// key is a wall of colour that nobody reads: its capsules then take the palette's colours in
// turn instead of being coloured apart (and two readings of the same cells are both drawn,
// alike), which would cost time and memory in the square of the capsules on a cell.
constexpr size_t kMostTouchingPairs = size_t{1} << 22;

size_t indexOf(const Grid &grid, Cell cell) {
  return static_cast<size_t>(cell.row) * static_cast<size_t>(grid.columns()) +
         static_cast<size_t>(cell.column);
}

// One capsule per found place; two readings of the same cells (a palindrome, or a word and
// its reverse both listed) are one.
std::vector<Capsule> capsulesOf(const Grid &grid, const Solution &solution) {
  std::vector<Capsule> capsules;
  std::unordered_set<uint64_t> drawn; // the two end cells' indexes, the lower first
  for (size_t word = 0; word < solution.size(); ++word) {
    const int length = lettersOf(solution[word]);
    for (const Place &place : solution[word].places) {
      const Capsule capsule{place.start(), place.letter(length - 1), word};
      const uint64_t a = indexOf(grid, capsule.first), b = indexOf(grid, capsule.last);
      if (drawn.insert(std::min(a, b) << 32 | std::max(a, b)).second) {
        capsules.push_back(capsule);
      }
    }
  }
  return capsules;
}

// For each cell, the capsules that cover it.
std::vector<std::vector<int>> capsulesAtCells(const Grid &grid,
                                              const std::vector<Capsule> &capsules) {
  std::vector<std::vector<int>> at(static_cast<size_t>(grid.rows()) * grid.columns());
  for (size_t k = 0; k < capsules.size(); ++k) {
    for (const Cell cell : cellsOf(capsules[k])) {
      at[indexOf(grid, cell)].push_back(static_cast<int>(k));
    }
  }
  return at;
}

// Calls visit(near) for the cell and the cells beside it, inside the grid.
template <typename Visit> void forCellsAround(const Grid &grid, Cell cell, Visit visit) {
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const Cell near{cell.row + dr, cell.column + dc};
      if (grid.contains(near)) {
        visit(near);
      }
    }
  }
}

// How many pairs of capsules lie on touching cells, counted with repeats.
size_t touchingPairs(const Grid &grid, const std::vector<std::vector<int>> &at) {
  size_t pairs = 0;
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) {
      const size_t here = at[indexOf(grid, {row, column})].size();
      forCellsAround(grid, {row, column},
                     [&](Cell near) { pairs += here * at[indexOf(grid, near)].size(); });
    }
  }
  return pairs;
}

// For each capsule, the capsules that share a cell with it or lie in a cell beside one of its
// cells.
std::vector<std::vector<int>> touchingCapsules(const Grid &grid,
                                               const std::vector<Capsule> &capsules,
                                               const std::vector<std::vector<int>> &at) {
  std::vector<std::vector<int>> neighbours(capsules.size());
  for (size_t k = 0; k < capsules.size(); ++k) {
    for (const Cell cell : cellsOf(capsules[k])) {
      forCellsAround(grid, cell, [&](Cell near) {
        for (const int other : at[indexOf(grid, near)]) {
          if (other != static_cast<int>(k)) {
            neighbours[k].push_back(other);
          }
        }
      });
    }
    std::sort(neighbours[k].begin(), neighbours[k].end());
    neighbours[k].erase(std::unique(neighbours[k].begin(), neighbours[k].end()),
                        neighbours[k].end());
  }
  return neighbours;
}

// True when the word reads both ways over the same cells: the reverse of its first place is
// one of its places (and so, for a palindrome, every place's reverse is).
bool readsBothWays(const Places &places, int length) {
  return !places.empty() &&
         std::find(places.begin(), places.end(),
                   reversed(places.front(), static_cast<size_t>(length))) != places.end();
}

// A capsule for every found place, taking the palette's colours in turn, each handed to visit;
// a palindrome's places only in the direction that starts nearer the grid's top left.
void capsulesInTurn(const Grid &grid, const Solution &solution,
                    const std::function<void(const Capsule &)> &visit) {
  size_t count = 0;
  for (size_t word = 0; word < solution.size(); ++word) {
    const Places &places = solution[word].places;
    const int length = lettersOf(solution[word]);
    const bool bothWays = readsBothWays(places, length);
    for (const Place &place : places) {
      const Capsule capsule{place.start(), place.letter(length - 1), word,
                            static_cast<int>(count % kKeyPaletteSize)};
      if (!bothWays || indexOf(grid, capsule.first) <= indexOf(grid, capsule.last)) {
        visit(capsule);
        ++count;
      }
    }
  }
}

} // namespace

int lettersOf(const Answer &answer) {
  return static_cast<int>(wordLetters(wellFormedUtf8(answer.word.text)).size());
}

void visitKeyCapsules(const Grid &grid, const Solution &solution,
                      const std::function<void(const Capsule &)> &visit) {
  size_t places = 0;
  for (const Answer &answer : solution) {
    places += answer.places.size();
  }
  if (places > kMostColouredCapsules) {
    capsulesInTurn(grid, solution, visit);
    return;
  }
  std::vector<Capsule> capsules = capsulesOf(grid, solution);
  const std::vector<std::vector<int>> at = capsulesAtCells(grid, capsules);
  if (touchingPairs(grid, at) > kMostTouchingPairs) {
    capsulesInTurn(grid, solution, visit);
    return;
  }
  std::vector<bool> dashed;
  const std::vector<int> colours =
      colourApart(touchingCapsules(grid, capsules, at), kKeyPaletteSize, &dashed);
  for (size_t k = 0; k < capsules.size(); ++k) {
    capsules[k].colour = colours[k];
    capsules[k].dashed = dashed[k];
    visit(capsules[k]);
  }
}

std::vector<Capsule> keyCapsules(const Grid &grid, const Solution &solution) {
  std::vector<Capsule> capsules;
  visitKeyCapsules(grid, solution,
                   [&capsules](const Capsule &capsule) { capsules.push_back(capsule); });
  return capsules;
}

std::vector<Cell> cellsOf(const Capsule &capsule) {
  const int rows = capsule.last.row - capsule.first.row;
  const int columns = capsule.last.column - capsule.first.column;
  const int steps = std::max(std::abs(rows), std::abs(columns));
  std::vector<Cell> cells;
  for (int k = 0; k <= steps; ++k) {
    cells.push_back({capsule.first.row + k * (rows > 0) - k * (rows < 0),
                     capsule.first.column + k * (columns > 0) - k * (columns < 0)});
  }
  return cells;
}

std::vector<int> colourApart(const std::vector<std::vector<int>> &neighbours, int colours,
                             std::vector<bool> *dashed) {
  // The most constrained first (most neighbours), then in order: greedy, as is usual.
  std::vector<int> order(neighbours.size());
  for (size_t k = 0; k < order.size(); ++k) {
    order[k] = static_cast<int>(k);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return neighbours[a].size() > neighbours[b].size(); });
  std::vector<int> colour(neighbours.size(), -1);
  std::vector<int> taken(static_cast<size_t>(colours), 0); // how many capsules have each
  dashed->assign(neighbours.size(), false);
  for (const int k : order) {
    std::vector<int> uses(static_cast<size_t>(colours), 0);
    for (const int other : neighbours[k]) {
      if (colour[other] >= 0) {
        ++uses[colour[other]];
      }
    }
    // The colour its neighbours use least; of those, the one used least on the page.
    int best = 0;
    for (int c = 1; c < colours; ++c) {
      if (std::pair(uses[c], taken[c]) < std::pair(uses[best], taken[best])) {
        best = c;
      }
    }
    colour[k] = best;
    ++taken[best];
    (*dashed)[k] = uses[best] > 0;
  }
  return colour;
}

} // namespace labkit::wordsearch
