// Printed pages: the puzzle sheet and the answer key laid out on a paper size and drawn by
// cairo, with Pango shaping the text of every script, as a PDF or a PNG picture.
#ifndef LABKIT_WORDSEARCH_RENDER_PRINT_H
#define LABKIT_WORDSEARCH_RENDER_PRINT_H

#include "labkit/wordsearch.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace labkit::wordsearch {

// A paper size, in points (1/72 inch).
struct Paper {
  std::string_view name;
  double width, height;
};

// Every paper size, A4 first.
std::span<const Paper> papers();

// The paper of that name, or nullptr.
const Paper *paperNamed(std::string_view name);

enum class PrintFormat { kPdf, kPng };

// The puzzle sheet (grid, word list, header) on one page of options.paper. Throws
// std::invalid_argument for a paper that papers() does not name.
std::string printedSheet(const Puzzle &puzzle, const Solution &solution, PrintFormat format,
                         const RenderOptions &options);

// The answer key: the sheet with each found word drawn as a capsule.
std::string printedKey(const Puzzle &puzzle, const Solution &solution, PrintFormat format,
                       const RenderOptions &options);

// A colour for each capsule of a key, given which capsules share or touch a cell (neighbours,
// each a list of capsule indexes): no two neighbours take the same one of `colours` colours.
// Where no colour is free, the capsule takes the one its neighbours use least and is marked
// (dashed[k] true), to be drawn with dashes.
std::vector<int> colourApart(const std::vector<std::vector<int>> &neighbours, int colours,
                             std::vector<bool> *dashed);

} // namespace labkit::wordsearch

#endif
