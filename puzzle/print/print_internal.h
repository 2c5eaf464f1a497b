// The printed pages that the library's format table reaches: a sheet and a key, as PDF or PNG.
#ifndef LABKIT_WORDSEARCH_PRINT_INTERNAL_H
#define LABKIT_WORDSEARCH_PRINT_INTERNAL_H

#include "labkit/wordsearch_print.h"

#include <string>

namespace labkit::wordsearch {

enum class PrintFormat { kPdf, kPng };

// The puzzle sheet (header, grid, word list) on options.paper: one page, unless the list would
// shrink the grid below its smallest cells (or large print's), when it follows on pages of its
// own (a PNG shows the pages one below the other). An Error when the pages cannot be drawn (the
// printProblem of these pages, a PNG of more pages than a picture can hold, or cairo failed).
Result<std::string> printedSheet(const Puzzle &puzzle, const Solution &solution, PrintFormat format,
                                 const RenderOptions &options);

// The answer key: the sheet with each found word drawn as a capsule; an Error, too, for a key
// of more places than a page can show.
Result<std::string> printedKey(const Puzzle &puzzle, const Solution &solution, PrintFormat format,
                               const RenderOptions &options);

} // namespace labkit::wordsearch

#endif
