// Text made safe for the markup outputs (SVG, HTML, JSON), which must be UTF-8: words may hold
// any bytes.
#ifndef LABKIT_WORDSEARCH_MARKUP_TEXT_H
#define LABKIT_WORDSEARCH_MARKUP_TEXT_H

#include <string>

namespace labkit::wordsearch {

// text with every byte that does not belong to a well-formed UTF-8 character replaced by
// U+FFFD (the replacement character).
std::string wellFormedUtf8(const std::string &text);

// wellFormedUtf8(text) with every control character and the non-characters U+FFFE and U+FFFF,
// which XML does not allow, replaced by U+FFFD as well.
std::string printableUtf8(const std::string &text);

// printableUtf8(text) with the characters that XML treats specially written as references.
std::string xmlText(const std::string &text);

} // namespace labkit::wordsearch

#endif
