// Pictures of puzzles as SVG: the answer key (the grid with every found word drawn over, and
// the word list ticked) and the printable puzzle sheet (grid and word list, no answers).
#ifndef LABKIT_WORDSEARCH_RENDER_SVG_H
#define LABKIT_WORDSEARCH_RENDER_SVG_H

#include "labkit/wordsearch_render.h"
#include "piece_writer.h"

#include <string>
#include <string_view>

namespace labkit::wordsearch {

// Where the picture puts things, in pixels: cell (r, c) of the grid is the square of side
// kSvgCell whose top left corner is (kSvgMargin + c * kSvgCell, kSvgMargin + r * kSvgCell).
constexpr int kSvgCell = 36;
constexpr int kSvgMargin = 24;

// The title of a picture or page: options.title, or without one `untitled` (the English text of
// the page texts, such as "Word search") in options.language.
std::string pageTitle(const RenderOptions &options, std::string_view untitled);

// The answer key: the key's capsules (key_capsules.h) under the letters, filled with their
// colours or, for options.outlinedKey, outlined in black; letters of no word grey for
// options.dimFill; beside the grid the list (word_list.h), found words ticked in the colour
// of their first capsule, missing ones crossed out. The title is options.title, if any.
void writeAnswerKeySvg(const Puzzle &puzzle, const Solution &solution, const RenderOptions &options,
                       PieceWriter &out);

// The puzzle sheet: the grid and the list (word_list.h; none for options.hideList), each entry
// with a box to tick.
void writePuzzleSheetSvg(const Puzzle &puzzle, const RenderOptions &options, PieceWriter &out);

} // namespace labkit::wordsearch

#endif
