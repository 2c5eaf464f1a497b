// The table of output formats, and the library's rendering calls that read it.
#include "formats.h"

#include "html.h"
#include "json.h"
#include "play.h"
#include "print.h"
#include "svg.h"
#include "text.h"

#include <algorithm>
#include <stdexcept>

namespace labkit::wordsearch {

namespace {

// The table stores one function signature for every format's answer key, so each format gets an
// adapter like this; plain text takes only the highlight choice from the options.
void textAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &options,
                 PieceWriter &out) {
  writeSolutionText(puzzle, solution, options.highlight, out);
}

void svgAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &options,
                PieceWriter &out) {
  writeAnswerKeySvg(puzzle, solution, options, out);
}

void htmlAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &options,
                 PieceWriter &out) {
  // An empty title falls back to a fixed English one; the key's SVG picture goes between the
  // page's opening and closing.
  out << htmlOpening(options.title.empty() ? "Word search: answer key" : options.title);
  writeAnswerKeySvg(puzzle, solution, options, out);
  out << htmlClosing();
}

// The plain-text sheet is the puzzle's text alone, so the options are not used.
Result<std::string> textSheet(const Puzzle &puzzle, const RenderOptions &) {
  return puzzleText(puzzle);
}

// writtenText gathers what the writer is given into one string, which becomes the sheet's Result.
Result<std::string> svgSheet(const Puzzle &puzzle, const RenderOptions &options) {
  return writtenText([&](PieceWriter &out) { writePuzzleSheetSvg(puzzle, options, out); });
}

Result<std::string> htmlSheet(const Puzzle &puzzle, const RenderOptions &options) {
  return writtenText([&](PieceWriter &out) {
    out << htmlOpening(options.title.empty() ? "Word search" : options.title);
    writePuzzleSheetSvg(puzzle, options, out);
    out << htmlClosing();
  });
}

// JSON results take nothing from the options.
void jsonAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &,
                 PieceWriter &out) {
  writeResultsJson(puzzle, solution, out);
}

void ipuzAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &,
                 PieceWriter &out) {
  out << ipuzDocument(puzzle, solution);
}

// A sheet is made without a solution, but the ipuz document carries a "solution" object, so the
// puzzle is solved here with the caller's matching rule.
Result<std::string> ipuzSheet(const Puzzle &puzzle, const RenderOptions &options) {
  return ipuzDocument(puzzle, solve(puzzle, options.matching));
}

void playAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &,
                 PieceWriter &out) {
  out << playPage(puzzle, solution);
}

// The play page needs the answers too, so it is solved here as for ipuz.
Result<std::string> playSheet(const Puzzle &puzzle, const RenderOptions &options) {
  return playPage(puzzle, solve(puzzle, options.matching));
}

// A template per PrintFormat gives each instantiation the plain function signature the table
// stores as a pointer.
template <PrintFormat format>
void printedAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &options,
                    PieceWriter &out) {
  const Result<std::string> page = printedKey(puzzle, solution, format, options);
  if (page) {
    out << *page;
  } else {
    // A key that cannot be drawn sends its Error to the writer instead of bytes; streamAnswers
    // then returns that Error.
    out.fail(page.error());
  }
}

// (The sheet names the directions the words read in.)
template <PrintFormat format>
Result<std::string> printedPuzzle(const Puzzle &puzzle, const RenderOptions &options) {
  return printedSheet(puzzle, solve(puzzle, options.matching), format, options);
}

// Order matters: outputFormats hands out this table as "plain text first", and lookups by name or
// by Format take the first match. Only PDF and PNG are binary, JSON has no sheet, and only text
// and JSON have an audit report.
constexpr OutputFormat kFormats[] = {
    {Format::kText, false, "text", "", textAnswers, textSheet, auditText},
    {Format::kSvg, false, "svg", "--svg", svgAnswers, svgSheet, nullptr},
    {Format::kHtml, false, "html", "--html", htmlAnswers, htmlSheet, nullptr},
    {Format::kJson, false, "json", "--json", jsonAnswers, nullptr, auditJson},
    {Format::kIpuz, false, "ipuz", "--ipuz", ipuzAnswers, ipuzSheet, nullptr},
    {Format::kPlay, false, "play", "--play", playAnswers, playSheet, nullptr},
    {Format::kPdf, true, "pdf", "--pdf", printedAnswers<PrintFormat::kPdf>,
     printedPuzzle<PrintFormat::kPdf>, nullptr},
    {Format::kPng, true, "png", "--png", printedAnswers<PrintFormat::kPng>,
     printedPuzzle<PrintFormat::kPng>, nullptr},
};

// The row of a format, or nullptr for a value that names none (a Format cast from a number).
const OutputFormat *formatRow(Format format) {
  // A linear search over the table's rows.
  const auto *row = std::find_if(std::begin(kFormats), std::end(kFormats),
                                 [format](const OutputFormat &r) { return r.format == format; });
  // A null row lets each caller choose: outputFormat throws, while the render calls return an
  // Error.
  return row == std::end(kFormats) ? nullptr : row;
}

constexpr const char *kNoSuchFormat = "no such output format";

// "" when every place of the solution lies in the puzzle's grid, first letter to last;
// otherwise what the first that does not is. (The answers of another puzzle would have the
// pictures drawn outside the grid; a word of no letters reads nowhere.)
std::string misplacedAnswer(const Puzzle &puzzle, const Solution &solution) {
  for (const Answer &answer : solution) {
    // Length counts letters, not bytes, from wordLetters. With no places the loop below does not
    // run, so a word that was not found is never questioned.
    const auto length = answer.places.empty() ? 0 : wordLetters(answer.word.text).size();
    for (const Place &place : answer.places) {
      // Only the first and last letters are checked. Example: a 3-letter word at row 0, column 0
      // whose third letter falls at column 2 of a 2-column grid fails here and is reported as row
      // 1, column 1.
      if (length == 0 || !puzzle.grid.contains(place.start()) ||
          !puzzle.grid.contains(place.letter(static_cast<int>(length) - 1))) {
        // The place is reported counted from 1, as in the other outputs, with its direction's
        // name.
        return "the answers are not of this puzzle: '" + answer.word.text + "' at row " +
               std::to_string(place.row + 1) + ", column " + std::to_string(place.column + 1) +
               ", " + std::string(nameOf(place.direction)) + " does not read in its grid";
      }
    }
  }
  return "";
}

} // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const OutputFormat> outputFormats() { return kFormats; }

const OutputFormat &outputFormat(Format format) {
  const OutputFormat *row = formatRow(format);
  if (row == nullptr) {
    throw std::invalid_argument(kNoSuchFormat);
  }
  return *row;
}

// Names are matched exactly, case included; an unknown name gives nullopt rather than an error.
std::optional<Format> formatNamed(std::string_view name) {
  const auto *row = std::find_if(std::begin(kFormats), std::end(kFormats),
                                 [name](const OutputFormat &r) { return r.name == name; });
  return row == std::end(kFormats) ? std::nullopt : std::optional<Format>(row->format);
}

Result<std::string> renderAnswers(const Puzzle &puzzle, const Solution &solution, Format format,
                                  const RenderOptions &options) {
  // The answer key is streamed into a sink and gathered, so the rendered and streamed outputs pass
  // the same checks.
  return gatheredOrError(
      [&](const ByteSink &sink) { return streamAnswers(puzzle, solution, format, sink, options); });
}

Result<bool> streamAnswers(const Puzzle &puzzle, const Solution &solution, Format format,
                           const ByteSink &sink, const RenderOptions &options) {
  const OutputFormat *row = formatRow(format);
  if (row == nullptr) {
    return Error{kNoSuchFormat};
  }
  // Both checks run before the PieceWriter exists, so a bad format or another puzzle's answers
  // write no partial output to the sink.
  if (const std::string misplaced = misplacedAnswer(puzzle, solution); !misplaced.empty()) {
    return Error{misplaced};
  }
  PieceWriter out(sink);
  row->answers(puzzle, solution, options, out);
  // finish runs after the writer has been given everything; an error recorded by the writer then
  // takes precedence over finish's result.
  const bool taken = out.finish();
  if (out.error()) {
    return *out.error();
  }
  return taken;
}

Result<std::string> renderSheet(const Puzzle &puzzle, Format format, const RenderOptions &options) {
  const OutputFormat *row = formatRow(format);
  if (row == nullptr) {
    return Error{kNoSuchFormat};
  }
  // JSON is the only row with no sheet, so it lands here.
  if (row->sheet == nullptr) {
    return Error{"the " + std::string(row->name) + " format has no puzzle sheet"};
  }
  return row->sheet(puzzle, options);
}

Result<std::string> renderAudit(const Audit &audit, Format format) {
  const OutputFormat *row = formatRow(format);
  if (row == nullptr) {
    return Error{kNoSuchFormat};
  }
  // Only the text and JSON rows have an audit writer.
  if (row->audit == nullptr) {
    return Error{"the " + std::string(row->name) + " format has no audit report"};
  }
  return row->audit(audit);
}

} // namespace labkit::wordsearch
