// The table of output formats, the writers of render and print in a row each, and the
// library's rendering calls that read it. Adding a format is adding a row.
#include "labkit/wordsearch.h"

#include "print_internal.h"
#include "render_internal.h"

#include <algorithm>
#include <vector>

namespace labkit::wordsearch {

namespace {

// A format's row: what it can write, and its writers.
struct FormatRow {
  FormatInfo info;
  // The answer key, written in pieces as it is made (out.fail(why) when it cannot be).
  void (*answers)(const Puzzle &, const Solution &, const RenderOptions &, PieceWriter &);
  // The puzzle sheet, or why it cannot be made; nullptr: no puzzle sheet.
  Result<std::string> (*sheet)(const Puzzle &, const Solution &, const RenderOptions &);
  std::string (*audit)(const Audit &); // nullptr: no audit report
};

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
  out << htmlOpening(pageTitle(options, "Word search: answer key"), options);
  writeAnswerKeySvg(puzzle, solution, options, out);
  out << htmlClosing();
}

Result<std::string> textSheet(const Puzzle &puzzle, const Solution &, const RenderOptions &) {
  return puzzleText(puzzle);
}

Result<std::string> svgSheet(const Puzzle &puzzle, const Solution &, const RenderOptions &options) {
  return writtenText([&](PieceWriter &out) { writePuzzleSheetSvg(puzzle, options, out); });
}

Result<std::string> htmlSheet(const Puzzle &puzzle, const Solution &,
                              const RenderOptions &options) {
  return writtenText([&](PieceWriter &out) {
    out << htmlOpening(pageTitle(options, "Word search"), options);
    writePuzzleSheetSvg(puzzle, options, out);
    out << htmlClosing();
  });
}

void jsonAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &,
                 PieceWriter &out) {
  writeResultsJson(puzzle, solution, out);
}

void ipuzAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &,
                 PieceWriter &out) {
  out << ipuzDocument(puzzle, solution);
}

Result<std::string> ipuzSheet(const Puzzle &puzzle, const Solution &solution,
                              const RenderOptions &) {
  return ipuzDocument(puzzle, solution);
}

void playAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &options,
                 PieceWriter &out) {
  out << playPage(puzzle, solution, options);
}

Result<std::string> playSheet(const Puzzle &puzzle, const Solution &solution,
                              const RenderOptions &options) {
  return playPage(puzzle, solution, options);
}

template <PrintFormat format>
void printedAnswers(const Puzzle &puzzle, const Solution &solution, const RenderOptions &options,
                    PieceWriter &out) {
  const Result<std::string> page = printedKey(puzzle, solution, format, options);
  if (page) {
    out << *page;
  } else {
    out.fail(page.error());
  }
}

// (The sheet names the directions the words read in.)
template <PrintFormat format>
Result<std::string> printedPuzzle(const Puzzle &puzzle, const Solution &solution,
                                  const RenderOptions &options) {
  return printedSheet(puzzle, solution, format, options);
}

constexpr FormatRow kFormats[] = {
    {{Format::kText, "text", false, true, true, false,
      "the answers and the found letters; the puzzle"},
     textAnswers,
     textSheet,
     auditText},
    {{Format::kSvg, "svg", false, true, false, true, "a picture of the key, or of the sheet"},
     svgAnswers,
     svgSheet,
     nullptr},
    {{Format::kHtml, "html", false, true, false, true,
      "a web page of that picture, ready to print"},
     htmlAnswers,
     htmlSheet,
     nullptr},
    {{Format::kJson, "json", false, false, true, false, "the answers, for other programs"},
     jsonAnswers,
     nullptr,
     auditJson},
    {{Format::kIpuz, "ipuz", false, true, false, false,
      "the puzzle and its answers, for puzzle apps"},
     ipuzAnswers,
     ipuzSheet,
     nullptr},
    {{Format::kPlay, "play", false, true, false, true, "a web page to play the puzzle on"},
     playAnswers,
     playSheet,
     nullptr},
    {{Format::kPdf, "pdf", true, true, false, true, "a printed page: the key, or the sheet"},
     printedAnswers<PrintFormat::kPdf>,
     printedPuzzle<PrintFormat::kPdf>,
     nullptr},
    {{Format::kPng, "png", true, true, false, true, "the printed page as a picture"},
     printedAnswers<PrintFormat::kPng>,
     printedPuzzle<PrintFormat::kPng>,
     nullptr},
};

// The row of a format, or nullptr for a value that names none (a Format cast from a number).
const FormatRow *formatRow(Format format) {
  const auto *row = std::find_if(std::begin(kFormats), std::end(kFormats),
                                 [format](const FormatRow &r) { return r.info.format == format; });
  return row == std::end(kFormats) ? nullptr : row;
}

constexpr const char *kNoSuchFormat = "no such output format";

// "" when every place of the solution lies in the puzzle's grid, first letter to last;
// otherwise what the first that does not is. (The answers of another puzzle would have the
// pictures drawn outside the grid; a word of no letters reads nowhere.)
std::string misplacedAnswer(const Puzzle &puzzle, const Solution &solution) {
  for (const Answer &answer : solution) {
    const auto length = answer.places.empty() ? 0 : wordLetters(answer.word.text).size();
    for (const Place &place : answer.places) {
      if (length == 0 || !puzzle.grid.contains(place.start()) ||
          !puzzle.grid.contains(place.letter(static_cast<int>(length) - 1))) {
        return "the answers are not of this puzzle: '" + answer.word.text + "' at row " +
               std::to_string(place.row + 1) + ", column " + std::to_string(place.column + 1) +
               ", " + std::string(nameOf(place.direction)) + " does not read in its grid";
      }
    }
  }
  return "";
}

// "" when the solution answers the puzzle's words, in their order; otherwise why not. (A sheet
// draws the solution as the puzzle's own: the play page checks the player's finds with it.)
std::string answersOfOtherWords(const Puzzle &puzzle, const Solution &solution) {
  if (solution.size() != puzzle.words.size()) {
    return "the answers are not of this puzzle: " + std::to_string(solution.size()) +
           " answers for " + std::to_string(puzzle.words.size()) + " words";
  }
  for (size_t k = 0; k < solution.size(); ++k) {
    if (solution[k].word.text != puzzle.words[k].text) {
      return "the answers are not of this puzzle: answer " + std::to_string(k + 1) + " is '" +
             solution[k].word.text + "', the word '" + puzzle.words[k].text + "'";
    }
  }
  return misplacedAnswer(puzzle, solution);
}

} // namespace

std::span<const FormatInfo> formats() {
  static const std::vector<FormatInfo> infos = [] {
    std::vector<FormatInfo> all;
    for (const FormatRow &row : kFormats) {
      all.push_back(row.info);
    }
    return all;
  }();
  return infos;
}

const FormatInfo *formatInfo(Format format) {
  const FormatRow *row = formatRow(format);
  return row == nullptr ? nullptr : &formats()[static_cast<size_t>(row - std::begin(kFormats))];
}

std::optional<Format> formatNamed(std::string_view name) {
  const auto *row = std::find_if(std::begin(kFormats), std::end(kFormats),
                                 [name](const FormatRow &r) { return r.info.name == name; });
  return row == std::end(kFormats) ? std::nullopt : std::optional<Format>(row->info.format);
}

Result<std::string> renderAnswers(const Puzzle &puzzle, const Solution &solution, Format format,
                                  const RenderOptions &options) {
  return gatheredOrError(
      [&](const ByteSink &sink) { return streamAnswers(puzzle, solution, format, sink, options); });
}

Result<bool> streamAnswers(const Puzzle &puzzle, const Solution &solution, Format format,
                           const ByteSink &sink, const RenderOptions &options) {
  const FormatRow *row = formatRow(format);
  if (row == nullptr) {
    return Error{kNoSuchFormat};
  }
  if (const std::string misplaced = misplacedAnswer(puzzle, solution); !misplaced.empty()) {
    return Error{misplaced};
  }
  PieceWriter out(sink);
  row->answers(puzzle, solution, options, out);
  const bool taken = out.finish();
  if (out.error()) {
    return *out.error();
  }
  return taken;
}

Result<std::string> renderSheet(const Puzzle &puzzle, const Solution &solution, Format format,
                                const RenderOptions &options) {
  const FormatRow *row = formatRow(format);
  if (row == nullptr) {
    return Error{kNoSuchFormat};
  }
  if (row->sheet == nullptr) {
    return Error{"the " + std::string(row->info.name) + " format has no puzzle sheet"};
  }
  if (const std::string other = answersOfOtherWords(puzzle, solution); !other.empty()) {
    return Error{other};
  }
  return row->sheet(puzzle, solution, options);
}

Result<std::string> renderAudit(const Audit &audit, Format format) {
  const FormatRow *row = formatRow(format);
  if (row == nullptr) {
    return Error{kNoSuchFormat};
  }
  if (row->audit == nullptr) {
    return Error{"the " + std::string(row->info.name) + " format has no audit report"};
  }
  return row->audit(audit);
}

} // namespace labkit::wordsearch
