// The output formats as a table: a row per format, with its name, its command-line flag and
// its writers. Adding a format is adding a row.
#ifndef LABKIT_WORDSEARCH_RENDER_FORMATS_H
#define LABKIT_WORDSEARCH_RENDER_FORMATS_H

#include "labkit/wordsearch.h"
#include "piece_writer.h"

#include <span>
#include <string>
#include <string_view>

namespace labkit::wordsearch {

struct OutputFormat {
  Format format;
  bool binary; // not text: never written to a terminal
  std::string_view name;
  std::string_view flag; // "" for the default, plain text
  // The answer key, written in pieces as it is made (out.fail(why) when it cannot be).
  void (*answers)(const Puzzle &, const Solution &, const RenderOptions &, PieceWriter &);
  // The puzzle sheet, or why it cannot be made; nullptr: no puzzle sheet.
  Result<std::string> (*sheet)(const Puzzle &, const RenderOptions &);
  std::string (*audit)(const Audit &); // nullptr: no audit report
};

// Every format, plain text first.
std::span<const OutputFormat> outputFormats();

// The row of a format; throws std::invalid_argument for a value that names none.
const OutputFormat &outputFormat(Format format);

} // namespace labkit::wordsearch

#endif
