// What an API request asks for: a JSON object whose keys are the command line's long options
// without their dashes, and "words".
#ifndef LABKIT_WORDSEARCH_SERVE_PUZZLE_REQUEST_H
#define LABKIT_WORDSEARCH_SERVE_PUZZLE_REQUEST_H

#include "labkit/wordsearch.h"

#include <optional>
#include <string>
#include <string_view>

namespace labkit::wordsearch::serve {

struct PuzzleRequest {
  WordList words;
  MakeOptions make;
  RenderOptions render;
  bool seedGiven = false;
};

// Reads a request's body into *request; the reason, for a 400, when it is no JSON object, has
// a key that is unknown or of the wrong type, a value out of range or a word list that cannot
// be read. Nothing a request sends names a file: shapes are the built-in ones.
std::optional<std::string> readPuzzleRequest(std::string_view body, PuzzleRequest *request);

} // namespace labkit::wordsearch::serve

#endif
