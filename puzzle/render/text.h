// Plain-text output: the solver's answers and solved grid, and a puzzle as the reader reads it.
#ifndef LABKIT_WORDSEARCH_RENDER_TEXT_H
#define LABKIT_WORDSEARCH_RENDER_TEXT_H

#include "labkit/wordsearch_render.h"
#include "piece_writer.h"

#include <string>
#include <string_view>

namespace labkit::wordsearch {

// For each word, "word: row R, column C, DIRECTION; ..." or "word: not found" (with the
// reason when the word holds a non-letter); then an empty line and the grid: with highlight
// (for a terminal) every letter, the found ones in bold green, and the words' control
// characters shown as terminalText shows them; otherwise only the found letters, dots
// elsewhere.
void writeSolutionText(const Puzzle &puzzle, const Solution &solution, bool highlight,
                       PieceWriter &out);

// The grid's rows, an empty line, and the words, one per line.
std::string puzzleText(const Puzzle &puzzle);

// "word: once: row R, column C, DIRECTION", "word: missing" or "word: N times: ...", a line
// per word; "avoided: word: ..." for each avoided word spelled; "avoided but listed: word" for
// each the list brings; "leftover letters: ..."; and
// the verdict, "every word once, nothing avoided spelled" or what is wrong.
std::string auditText(const Audit &audit);

} // namespace labkit::wordsearch

#endif
