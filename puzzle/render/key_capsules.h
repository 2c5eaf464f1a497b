// The answer key's capsules, the same in every picture of it (SVG, HTML, PDF, PNG): one for
// each place a word reads, a palindrome's two readings of the same cells one, each coloured
// apart from the capsules it shares or touches a cell with.
#ifndef LABKIT_WORDSEARCH_RENDER_KEY_CAPSULES_H
#define LABKIT_WORDSEARCH_RENDER_KEY_CAPSULES_H

#include "labkit/wordsearch_render.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace labkit::wordsearch {

// Colours that people with any common colour vision tell apart, light enough for the letters
// on them to stay black, strong enough to show on paper (0xRRGGBB).
constexpr uint32_t kKeyPalette[] = {0xF5B74A, 0x7CC6F2, 0x5FD0A6, 0xF0E040,
                                    0x6FA8DC, 0xF08A5D, 0xD99BC5, 0xB8B8B8};
constexpr int kKeyPaletteSize = sizeof kKeyPalette / sizeof kKeyPalette[0];

struct Capsule {
  Cell first, last;
  size_t word = 0;     // the index of its answer in the solution
  int colour = 0;      // into kKeyPalette
  bool dashed = false; // the palette ran out: it shares its colour with a neighbour
};

// A key of more places than this is not coloured apart: its capsules take the palette's
// colours in turn.
constexpr size_t kMostColouredCapsules = size_t{1} << 16;

// The letters of an answer's word: the length of each of its places.
int lettersOf(const Answer &answer);

// The key's capsules in the solution's order, coloured apart, each handed to visit. (A key of
// more capsules than anyone reads takes the colours in turn, and is not held whole.)
void visitKeyCapsules(const Grid &grid, const Solution &solution,
                      const std::function<void(const Capsule &)> &visit);

// The key's capsules, as visitKeyCapsules visits them.
std::vector<Capsule> keyCapsules(const Grid &grid, const Solution &solution);

// The cells a capsule covers, from its first to its last.
std::vector<Cell> cellsOf(const Capsule &capsule);

// A colour for each capsule of a key, given which capsules share or touch a cell (neighbours,
// each a list of capsule indexes): no two neighbours take the same one of `colours` colours.
// Where no colour is free, the capsule takes the one its neighbours use least and is marked
// (dashed[k] true), to be drawn with dashes.
std::vector<int> colourApart(const std::vector<std::vector<int>> &neighbours, int colours,
                             std::vector<bool> *dashed);

} // namespace labkit::wordsearch

#endif
