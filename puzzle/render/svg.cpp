// SVG pictures of puzzles: the grid as one text element per cell in a monospace font, the
// capsules of found words beneath, and the word list in columns beside the grid.
#include "svg.h"

#include "i18n_internal.h"
#include "key_capsules.h"
#include "markup_text.h"
#include "model_internal.h"
#include "word_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace labkit::wordsearch {

namespace {

constexpr int kListGap = 40;    // between the grid and the word list
constexpr int kListLine = 28;   // height of a line of the word list
constexpr int kListLetter = 11; // width of a letter of the word list, near enough
constexpr int kMarkWidth = 30;  // the tick, cross or box before a word

// The value as printf's %g writes it (to_chars, for the many numbers of a large key).
std::string number(double value) {
  char text[32];
  const auto end =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, 6);
  return {std::begin(text), end.ptr};
}

// The centre of a cell, in pixels.
double cellCentre(int index) { return kSvgMargin + (index + 0.5) * kSvgCell; }

// How the word list is laid out: enough columns that it is no taller than the grid (or ten
// lines, for small grids), each as wide as its longest word.
struct ListLayout {
  int left, linesPerColumn, columnWidth, columns;
  int width() const { return columns * columnWidth; }
  int height() const { return linesPerColumn * kListLine; }
  int x(size_t k) const { return left + static_cast<int>(k) / linesPerColumn * columnWidth; }
  int y(size_t k) const {
    return kSvgMargin + (static_cast<int>(k) % linesPerColumn) * kListLine + kListLine / 2;
  }
};

// The columns a text takes in a monospace font: two for a wide letter.
size_t textColumns(const std::string &text) {
  size_t columns = 0;
  for (const std::string &letter : lettersOf(wellFormedUtf8(text))) {
    columns += static_cast<size_t>(displayWidth(letter));
  }
  return columns;
}

ListLayout listLayout(const Puzzle &puzzle, const std::vector<ListEntry> &entries) {
  const int lines = std::max(puzzle.grid.rows() * kSvgCell / kListLine, 10);
  size_t longest = 0;
  for (const ListEntry &entry : entries) {
    longest = std::max(longest, textColumns(entry.text));
  }
  const auto count = static_cast<int>(entries.size());
  return ListLayout{kSvgMargin + puzzle.grid.columns() * kSvgCell + kListGap, lines,
                    kMarkWidth + static_cast<int>(longest) * kListLetter + kListGap,
                    (count + lines - 1) / lines};
}

std::string svgOpening(const Puzzle &puzzle, const ListLayout &list, const std::string &title) {
  const int width = list.left + list.width() + kSvgMargin;
  const int height =
      kSvgMargin + std::max(puzzle.grid.rows() * kSvgCell, list.height()) + kSvgMargin;
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" +
         number(height) + "\" viewBox=\"0 0 " + number(width) + " " + number(height) +
         "\" font-family=\"DejaVu Sans Mono, Liberation Mono, Noto Sans Mono, Noto Sans, "
         "monospace\">\n<title>" +
         xmlText(title) + "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

bool hasHoles(const Grid &grid) {
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c) {
      if (grid.code({r, c}) == Grid::kEmpty) {
        return true;
      }
    }
  }
  return false;
}

// A shaped grid's cells as light squares, so that its shape shows; nothing for a full grid.
void writeShapeCells(const Grid &grid, PieceWriter &out) {
  if (!hasHoles(grid)) {
    return;
  }
  out << "<g class=\"shape\" fill=\"#eeeeee\">\n";
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c) {
      if (grid.code({r, c}) != Grid::kEmpty) {
        out << "<rect x=\"" << number(kSvgMargin + c * kSvgCell) << "\" y=\""
            << number(kSvgMargin + r * kSvgCell) << "\" width=\"" << number(kSvgCell)
            << "\" height=\"" << number(kSvgCell) << "\"/>\n";
      }
    }
  }
  out << "</g>\n";
}

// One text element per letter, centred in its cell, grey where dimmed (when not empty, a flag
// per cell); holes stay empty.
void writeGridLetters(const Grid &grid, const std::vector<bool> &dimmed, PieceWriter &out) {
  out << "<g class=\"grid\" font-size=\"22\" text-anchor=\"middle\" "
         "dominant-baseline=\"central\" fill=\"#000000\">\n";
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c) {
      if (grid.code({r, c}) != Grid::kEmpty) {
        const bool dim = !dimmed.empty() && dimmed[static_cast<size_t>(r) * grid.columns() + c];
        out << "<text class=\"letter\" x=\"" << number(cellCentre(c)) << "\" y=\""
            << number(cellCentre(r)) << (dim ? "\" fill=\"#A0A0A0" : "") << "\">"
            << xmlText(grid.letter({r, c})) << "</text>\n";
      }
    }
  }
  out << "</g>\n";
}

std::string hexColour(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
  return text;
}

// A capsule as the printed key draws it: round ends of a radius of 0.4 cells around the centres
// of its first and last letters; filled with its colour (with a dashed edge where the palette
// ran out), or outlined in black.
std::string capsuleShape(const Capsule &capsule, bool outlined) {
  const double x0 = cellCentre(capsule.first.column), y0 = cellCentre(capsule.first.row);
  const double x1 = cellCentre(capsule.last.column), y1 = cellCentre(capsule.last.row);
  const double radius = 0.4 * kSvgCell, length = std::hypot(x1 - x0, y1 - y0);
  const double degrees = std::atan2(y1 - y0, x1 - x0) * 180 / std::numbers::pi;
  const std::string paint =
      outlined ? "fill=\"none\" stroke=\"#000000\" stroke-width=\"1.5\""
               : "fill=\"" + hexColour(kKeyPalette[capsule.colour]) + "\"" +
                     (capsule.dashed
                          ? " stroke=\"#333333\" stroke-width=\"1.2\" stroke-dasharray=\"3 2\""
                          : "");
  return "<rect x=\"" + number(-radius) + "\" y=\"" + number(-radius) + "\" width=\"" +
         number(length + 2 * radius) + "\" height=\"" + number(2 * radius) + "\" rx=\"" +
         number(radius) + "\" transform=\"translate(" + number(x0) + " " + number(y0) +
         ") rotate(" + number(degrees) + ")\" " + paint + "/>\n";
}

// Writes the key's capsules, and gives the colour of each answer's tick: that of its first
// capsule, or of the capsule that its first place shares with another word's (a word and its
// reverse both listed, in a key small enough to colour apart); black for an outlined key.
std::vector<std::string> writeCapsules(const Puzzle &puzzle, const Solution &solution,
                                       bool outlined, PieceWriter &out) {
  std::vector<std::string> colours(solution.size());
  std::vector<Capsule> kept; // (a key of more has no capsule shared by two words)
  visitKeyCapsules(puzzle.grid, solution, [&](const Capsule &capsule) {
    out << capsuleShape(capsule, outlined);
    if (colours[capsule.word].empty()) {
      colours[capsule.word] = hexColour(kKeyPalette[capsule.colour]);
    }
    if (kept.size() < kMostColouredCapsules) {
      kept.push_back(capsule);
    }
  });
  for (size_t k = 0; k < solution.size(); ++k) {
    if (!colours[k].empty() || solution[k].places.empty()) {
      continue;
    }
    const Place place = solution[k].places.front();
    const Cell last = place.letter(lettersOf(solution[k]) - 1);
    for (const Capsule &capsule : kept) {
      if ((capsule.first == place.start() && capsule.last == last) ||
          (capsule.first == last && capsule.last == place.start())) {
        colours[k] = hexColour(kKeyPalette[capsule.colour]);
      }
    }
  }
  for (std::string &colour : colours) {
    colour = outlined || colour.empty() ? "#000000" : colour;
  }
  return colours;
}

// The word list: each word after its mark (a tick, a cross or an empty box).
enum class Mark { kFound, kMissing, kBox };

std::string listEntry(const ListLayout &list, size_t k, const std::string &word, Mark mark,
                      const std::string &colour) {
  const int x = list.x(k), y = list.y(k);
  std::string svg;
  switch (mark) {
  case Mark::kFound:
    svg += "<path d=\"M" + number(x + 2) + " " + number(y) +
           " l6 7 l12 -14\" fill=\"none\" "
           "stroke=\"" +
           colour + "\" stroke-width=\"4\" stroke-linecap=\"round\"/>\n";
    break;
  case Mark::kMissing:
    svg += "<path d=\"M" + number(x + 3) + " " + number(y - 7) + " l14 14 m0 -14 l-14 14\" " +
           "fill=\"none\" stroke=\"#555555\" stroke-width=\"3\" stroke-linecap=\"round\"/>\n";
    break;
  case Mark::kBox:
    svg += "<rect x=\"" + number(x + 2) + "\" y=\"" + number(y - 8) + "\" width=\"16\" " +
           "height=\"16\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1.5\"/>\n";
    break;
  }
  const bool missing = mark == Mark::kMissing;
  svg += "<text class=\"word\" x=\"" + number(x + kMarkWidth) + "\" y=\"" + number(y) +
         "\" font-size=\"18\" dominant-baseline=\"central\" fill=\"" +
         (missing ? "#555555" : "#000000") + "\"" +
         (missing ? " text-decoration=\"line-through\"" : "") + ">" + xmlText(word) + "</text>\n";
  return svg;
}

} // namespace

std::string pageTitle(const RenderOptions &options, std::string_view untitled) {
  if (!options.title.empty()) {
    return options.title;
  }
  return pageTextsOrEnglish(options.language).text(untitled);
}

void writeAnswerKeySvg(const Puzzle &puzzle, const Solution &solution, const RenderOptions &options,
                       PieceWriter &out) {
  const std::vector<ListEntry> entries =
      options.hideList ? std::vector<ListEntry>{} : listEntries(solution, true, options);
  const ListLayout list = listLayout(puzzle, entries);
  out << svgOpening(puzzle, list, pageTitle(options, "Word search: answer key"));
  writeShapeCells(puzzle.grid, out);
  out << "<g class=\"capsules\">\n";
  const std::vector<std::string> colours =
      writeCapsules(puzzle, solution, options.outlinedKey, out);
  out << "</g>\n";
  std::vector<bool> dimmed;
  if (options.dimFill) {
    dimmed = coveredCells(puzzle.grid, solution);
    dimmed.flip();
  }
  writeGridLetters(puzzle.grid, dimmed, out);
  out << "<g class=\"words\">\n";
  for (size_t k = 0; k < entries.size(); ++k) {
    const size_t answer = entries[k].answer;
    out << listEntry(list, k, entries[k].text,
                     solution[answer].places.empty() ? Mark::kMissing : Mark::kFound,
                     colours[answer]);
  }
  out << "</g>\n</svg>\n";
}

void writePuzzleSheetSvg(const Puzzle &puzzle, const RenderOptions &options, PieceWriter &out) {
  const std::vector<ListEntry> entries =
      options.hideList ? std::vector<ListEntry>{} : listEntries(unsolved(puzzle), false, options);
  const ListLayout list = listLayout(puzzle, entries);
  out << svgOpening(puzzle, list, pageTitle(options, "Word search"));
  writeShapeCells(puzzle.grid, out);
  writeGridLetters(puzzle.grid, {}, out);
  out << "<g class=\"words\">\n";
  for (size_t k = 0; k < entries.size(); ++k) {
    out << listEntry(list, k, entries[k].text, Mark::kBox, "#000000");
  }
  out << "</g>\n</svg>\n";
}

} // namespace labkit::wordsearch
