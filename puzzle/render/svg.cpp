// SVG pictures of puzzles: the grid as one text element per cell in a monospace font, the
// capsules of found words beneath, and the word list in columns beside the grid.
#include "svg.h"

#include "markup_text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace labkit::wordsearch {

namespace {

constexpr int kListGap = 40;    // between the grid and the word list
constexpr int kListLine = 28;   // height of a line of the word list
constexpr int kListLetter = 11; // width of a letter of the word list, near enough
constexpr int kMarkWidth = 30;  // the tick, cross or box before a word

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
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

ListLayout listLayout(const Puzzle &puzzle) {
  const int lines = std::max(puzzle.grid.rows() * kSvgCell / kListLine, 10);
  size_t longest = 0;
  for (const Word &word : puzzle.words) {
    longest = std::max(longest, textColumns(word.text));
  }
  const auto count = static_cast<int>(puzzle.words.size());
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
std::string shapeCells(const Grid &grid) {
  if (!hasHoles(grid)) {
    return "";
  }
  std::string svg = "<g class=\"shape\" fill=\"#eeeeee\">\n";
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c) {
      if (grid.code({r, c}) != Grid::kEmpty) {
        svg += "<rect x=\"" + number(kSvgMargin + c * kSvgCell) + "\" y=\"" +
               number(kSvgMargin + r * kSvgCell) + "\" width=\"" + number(kSvgCell) +
               "\" height=\"" + number(kSvgCell) + "\"/>\n";
      }
    }
  }
  return svg + "</g>\n";
}

// One text element per letter, centred in its cell; holes stay empty.
std::string gridLetters(const Grid &grid) {
  std::string svg = "<g class=\"grid\" font-size=\"22\" text-anchor=\"middle\" "
                    "dominant-baseline=\"central\" fill=\"#000000\">\n";
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c) {
      if (grid.code({r, c}) != Grid::kEmpty) {
        svg += "<text class=\"letter\" x=\"" + number(cellCentre(c)) + "\" y=\"" +
               number(cellCentre(r)) + "\">" + xmlText(grid.letter({r, c})) + "</text>\n";
      }
    }
  }
  return svg + "</g>\n";
}

const char *wordColour(size_t k) { return kSvgPalette[k % std::size(kSvgPalette)]; }

// A capsule over the letters of one occurrence: a line with round ends as wide as most of a
// cell (a dot for a one-letter word).
std::string capsule(const Place &place, size_t length, const char *colour) {
  const Cell last = place.letter(static_cast<int>(length) - 1);
  return "<line x1=\"" + number(cellCentre(place.column)) + "\" y1=\"" +
         number(cellCentre(place.row)) + "\" x2=\"" + number(cellCentre(last.column)) + "\" y2=\"" +
         number(cellCentre(last.row)) + "\" stroke=\"" + colour + "\" stroke-width=\"" +
         number(kSvgCell * 0.78) + "\" stroke-linecap=\"round\" stroke-opacity=\"" +
         number(kSvgCapsuleOpacity) + "\"/>\n";
}

// The word list: each word after its mark (a tick, a cross or an empty box).
enum class Mark { kFound, kMissing, kBox };

std::string listEntry(const ListLayout &list, size_t k, const std::string &word, Mark mark,
                      const char *colour) {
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

std::string answerKeySvg(const Puzzle &puzzle, const Solution &solution) {
  const ListLayout list = listLayout(puzzle);
  std::string svg = svgOpening(puzzle, list, "Word search: answer key") + shapeCells(puzzle.grid);
  svg += "<g class=\"capsules\">\n";
  for (size_t k = 0; k < solution.size(); ++k) {
    const size_t length = wordLetters(wellFormedUtf8(solution[k].word.text)).size();
    const std::vector<Place> &places = solution[k].places;
    for (auto place = places.begin(); place != places.end(); ++place) {
      // (A palindrome reads twice over the same cells: one capsule, not two on each other.)
      if (std::find(places.begin(), place, reversed(*place, length)) == place) {
        svg += capsule(*place, length, wordColour(k));
      }
    }
  }
  svg += "</g>\n" + gridLetters(puzzle.grid) + "<g class=\"words\">\n";
  for (size_t k = 0; k < solution.size(); ++k) {
    svg += listEntry(list, k, solution[k].word.text,
                     solution[k].places.empty() ? Mark::kMissing : Mark::kFound, wordColour(k));
  }
  return svg + "</g>\n</svg>\n";
}

std::string puzzleSheetSvg(const Puzzle &puzzle) {
  const ListLayout list = listLayout(puzzle);
  std::string svg = svgOpening(puzzle, list, "Word search") + shapeCells(puzzle.grid) +
                    gridLetters(puzzle.grid) + "<g class=\"words\">\n";
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    svg += listEntry(list, k, puzzle.words[k].text, Mark::kBox, "#000000");
  }
  return svg + "</g>\n</svg>\n";
}

} // namespace labkit::wordsearch
