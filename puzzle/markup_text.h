// Text made safe for the markup outputs (SVG, HTML, JSON), which must be UTF-8: words may hold
// any bytes.
#ifndef LABKIT_PUZZLE_MARKUP_TEXT_H
#define LABKIT_PUZZLE_MARKUP_TEXT_H

#include <string>

// text with every byte that does not belong to a well-formed UTF-8 character, and every control
// character, replaced by U+FFFD (the replacement character).
std::string printableUtf8(const std::string &text);

// printableUtf8(text) with the characters that XML treats specially written as references.
std::string xmlText(const std::string &text);

#endif
