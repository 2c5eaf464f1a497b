// The solver's results as JSON, for tools.
#ifndef LABKIT_WORDSEARCH_RENDER_JSON_H
#define LABKIT_WORDSEARCH_RENDER_JSON_H

#include "labkit/wordsearch_render.h"
#include "piece_writer.h"

#include <string>

namespace labkit::wordsearch {

// A JSON string: control characters escaped, the rest as well-formed UTF-8.
std::string jsonString(const std::string &text);

// The grid's rows, each a list of its cells' letters, null for a hole.
void writeGridJson(const Grid &grid, PieceWriter &out);
std::string gridJson(const Grid &grid);

// {"side": N, "words": [{"word": "...", "occurrences": [{"row": R, "column": C,
// "direction": "right"}, ...]}, ...]}: rows and columns counted from 1, as in the text output,
// words in input order as given (bytes that are not UTF-8 replaced by U+FFFD).
void writeResultsJson(const Puzzle &puzzle, const Solution &solution, PieceWriter &out);

// {"passes": true, "words": [{"word": "...", "count": N, "occurrences": [...]}, ...],
// "avoided": [{"word": "...", "occurrences": [...]}, ...], "allowed": ["...", ...],
// "leftover": "..."}.
std::string auditJson(const Audit &audit);

// The puzzle in the ipuz format's word-search kind: "dimensions", "puzzle" (rows of letters,
// null for a hole), "solution" (each found word to the cells of its first occurrence, each
// [column, row] counted from 1) and "title".
std::string ipuzDocument(const Puzzle &puzzle, const Solution &solution);

} // namespace labkit::wordsearch

#endif
