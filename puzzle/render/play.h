// The page to play a puzzle on: one self-contained HTML file, its script and style built in
// and nothing loaded from elsewhere. The grid and the word list are data in the page; the
// answers are there only as hashes of the cells each word covers.
#ifndef LABKIT_WORDSEARCH_RENDER_PLAY_H
#define LABKIT_WORDSEARCH_RENDER_PLAY_H

#include "labkit/wordsearch_render.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace labkit::wordsearch {

// The page of a solved puzzle under options.title (else the language's "Word search"). Its
// list holds the words that read somewhere in the grid, or their clues where they have them.
// Its texts are in options.language, or English for "" or a language the library has no
// texts in.
std::string playPage(const Puzzle &puzzle, const Solution &solution,
                     const RenderOptions &options = {});

// The hash under which a page salted with `salt` knows a word that reads between the cells
// numbered `first` and `last` (row * columns + column), in either order: 53 bits, computed the
// same way by the page's script.
uint64_t selectionKey(uint32_t salt, uint32_t first, uint32_t last);

} // namespace labkit::wordsearch

#endif
