// UTF-8 checking and XML escaping for the markup outputs.
#include "markup_text.h"

namespace labkit::wordsearch {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

// The length of a UTF-8 character from its first byte, or 0 for a byte that cannot start one.
size_t lengthFromLead(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 2;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 3;
  }
  return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// The length of the well-formed UTF-8 character at text[at], or 0 when there is none there.
size_t characterLength(const std::string &text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lengthFromLead(lead);
  if (length == 0 || at + length > text.size()) {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
      return 0;
    }
  }
  // No overlong three- or four-byte forms, no surrogates, nothing above U+10FFFF.
  const auto second = static_cast<unsigned char>(text[at + 1]); // at + 1 <= size(): defined
  const bool outOfRange = (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
                          (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F);
  return outOfRange ? 0 : length;
}

// True for the characters XML leaves out: controls, U+FFFE and U+FFFF.
bool unprintable(const std::string &text, size_t at, size_t length) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const bool nonCharacter = length == 3 && text.compare(at, 2, "\xEF\xBF") == 0 &&
                            (text[at + 2] == '\xBE' || text[at + 2] == '\xBF');
  return byte < 0x20 || byte == 0x7F || nonCharacter;
}

// text with the bytes of bad characters, and the characters for which `rejected` holds,
// replaced by U+FFFD.
template <typename Rejected> std::string replaced(const std::string &text, Rejected rejected) {
  std::string result;
  for (size_t at = 0; at < text.size();) {
    const size_t length = characterLength(text, at);
    if (length == 0 || rejected(text, at, length)) {
      result += kReplacement;
      at += length == 0 ? 1 : length;
    } else {
      result.append(text, at, length);
      at += length;
    }
  }
  return result;
}

} // namespace

std::string wellFormedUtf8(const std::string &text) {
  return replaced(text, [](const std::string &, size_t, size_t) { return false; });
}

std::string printableUtf8(const std::string &text) { return replaced(text, unprintable); }

std::string xmlText(const std::string &text) {
  std::string result;
  for (char c : printableUtf8(text)) {
    switch (c) {
    case '&':
      result += "&amp;";
      break;
    case '<':
      result += "&lt;";
      break;
    case '>':
      result += "&gt;";
      break;
    case '"':
      result += "&quot;";
      break;
    case '\'':
      result += "&apos;";
      break;
    default:
      result += c;
    }
  }
  return result;
}

} // namespace labkit::wordsearch
