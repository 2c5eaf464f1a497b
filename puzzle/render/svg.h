// Pictures of puzzles as SVG: the answer key (the grid with every found word drawn over, and
// the word list ticked) and the printable puzzle sheet (grid and word list, no answers).
#ifndef LABKIT_WORDSEARCH_RENDER_SVG_H
#define LABKIT_WORDSEARCH_RENDER_SVG_H

#include "labkit/wordsearch.h"

#include <string>

namespace labkit::wordsearch {

// Where the picture puts things, in pixels: cell (r, c) of the grid is the square of side
// kSvgCell whose top left corner is (kSvgMargin + c * kSvgCell, kSvgMargin + r * kSvgCell).
constexpr int kSvgCell = 36;
constexpr int kSvgMargin = 24;

// The colours of the found words, from a palette that people with any common colour vision
// can tell apart (Okabe and Ito); word k takes colour k modulo its size. Capsules are drawn at
// kSvgCapsuleOpacity over a white page.
constexpr const char *kSvgPalette[] = {"#E69F00", "#56B4E9", "#009E73", "#F0E442",
                                       "#0072B2", "#D55E00", "#CC79A7"};
constexpr double kSvgCapsuleOpacity = 0.5;

// The answer key: every found occurrence as a rounded capsule from its first to its last
// letter, one colour per word, under the letters; beside the grid the words, found ones
// ticked in their colour, missing ones crossed out.
std::string answerKeySvg(const Puzzle &puzzle, const Solution &solution);

// The puzzle sheet: the grid and the word list, each word with a box to tick.
std::string puzzleSheetSvg(const Puzzle &puzzle);

} // namespace labkit::wordsearch

#endif
