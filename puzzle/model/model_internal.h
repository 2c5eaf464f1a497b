// What the stages above the model share of it and the library's users do not see: places as
// numbers, the arithmetic of fitting words into a side, and letters as a page or a terminal
// shows them.
#ifndef LABKIT_WORDSEARCH_MODEL_INTERNAL_H
#define LABKIT_WORDSEARCH_MODEL_INTERNAL_H

#include "labkit/wordsearch_model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace labkit::wordsearch {

// A place as one number, in the same order as readsBefore: its first cell, then its
// direction. Every place that starts in a grid of at most kMaxSide rows and columns has one.
struct PlaceCodes {
  static uint32_t of(const Place &place) {
    return (static_cast<uint32_t>(place.row) * kMaxSide + static_cast<uint32_t>(place.column)) *
               Places::kDirectionCodes +
           static_cast<uint32_t>(place.direction) - 1;
  }
  static Place place(uint32_t code) { return Places::placeOf(code); }
  // The list of the places of these codes.
  static Places list(std::vector<uint32_t> codes);
};

// Positions along one axis: begin to end - 1.
struct Span {
  int begin, end;
};

// The positions in [0, side) from which `length` letters stay inside it, moving by step
// (-1, 0 or 1).
inline Span fittingStarts(int step, int length, int side) {
  return step > 0 ? Span{0, side - length + 1} : step < 0 ? Span{length - 1, side} : Span{0, side};
}

// The offset of the first byte of text that is not part of well-formed UTF-8, or npos.
std::size_t firstBadUtf8(std::string_view text);

// The letters that readers of the letters' script commonly write, in code point order (a to z
// for Latin, а to я and ё for Cyrillic: the exemplar letters of the language most likely
// written in it); empty when the letters are of several scripts, or the script has none or
// more than `most` (Han, Hangul).
std::vector<std::string> commonLettersOfScript(const std::vector<std::string> &letters,
                                               std::size_t most);

// The columns a letter takes in a terminal: 2 for wide East Asian letters, otherwise 1.
int displayWidth(std::string_view letter);

// True for a letter of a script written from right to left (Hebrew, Arabic).
bool readsRightToLeft(std::string_view letter);

// "1 row", "2 rows": a count and its noun, for messages.
std::string counted(std::size_t count, const std::string &noun);

} // namespace labkit::wordsearch

#endif
