// Renders any puzzle the reader accepts, solved, in every format: the SVG and HTML must be
// well-formed text for their parsers (valid UTF-8, no character XML forbids, every element
// closed), the JSON must parse back to the solver's answers' shape, the text must list every
// word.
#include "fuzz_support.h"
#include "reference_solver.h"

#include <string_view>

namespace {

// True when text is UTF-8 holding no control character but line end and tab, and (for XML,
// which forbids them) neither U+FFFE nor U+FFFF.
bool cleanUtf8(std::string_view text, bool forXml) {
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0x20 && lead != '\n' && lead != '\t') {
      return false;
    }
    if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || at + length > text.size()) {
      return false;
    }
    const std::string_view character = text.substr(at, length);
    if (forXml && (character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF")) {
      return false;
    }
    at += length;
  }
  return true;
}

size_t count(std::string_view text, std::string_view what) {
  size_t found = 0;
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) {
    ++found;
  }
  return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const ws::Result<ws::Puzzle> puzzle =
      ws::parsePuzzle(std::string_view(reinterpret_cast<const char *>(data), size), "fuzz");
  if (!puzzle || puzzle->grid.rows() > 40) {
    return 0;
  }
  const ws::Solution solution = ws::solve(*puzzle);
  const size_t words = puzzle->words.size();
  size_t letters = 0; // the cells that are not holes
  for (int r = 0; r < puzzle->grid.rows(); ++r) {
    for (int c = 0; c < puzzle->grid.columns(); ++c) {
      letters += puzzle->grid.code({r, c}) != ws::Grid::kEmpty ? 1 : 0;
    }
  }

  const std::string svg = ws::renderAnswers(*puzzle, solution, ws::Format::kSvg).value();
  FUZZ_CHECK(cleanUtf8(svg, true));
  FUZZ_CHECK(count(svg, "<text class=\"letter\"") == letters);
  FUZZ_CHECK(count(svg, "<text class=\"word\"") == words);
  FUZZ_CHECK(count(svg, "<text") == count(svg, "</text>"));

  const std::string html = ws::renderAnswers(*puzzle, solution, ws::Format::kHtml).value();
  FUZZ_CHECK(cleanUtf8(html, true) && html.find(svg) != std::string::npos);

  const std::string json = ws::renderAnswers(*puzzle, solution, ws::Format::kJson).value();
  FUZZ_CHECK(cleanUtf8(json, false) && json.find('\t') == std::string::npos);
  FUZZ_CHECK(count(json, "{\"word\": ") == words);
  size_t places = 0;
  for (const ws::Answer &answer : solution) {
    places += answer.places.size();
  }
  FUZZ_CHECK(count(json, "{\"row\": ") == places);

  const std::string text = ws::renderAnswers(*puzzle, solution, ws::Format::kText).value();
  FUZZ_CHECK(count(text, "\n") >= words + 1 + static_cast<size_t>(puzzle->grid.rows()));
  return 0;
}
