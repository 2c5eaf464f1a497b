// Printed pages through cairo and Pango: first the layout (where the header, the grid and the
// word list go on the paper), then the drawing of it, the same for PDF and PNG.
#include "print.h"

#include "markup_text.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <unicode/coll.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace labkit::wordsearch {

namespace {

// Paper sizes in points (1/72 inch), width then height; "letter" and "8.5x11in" share one size,
// and paperNamed matches names exactly, so either name gives 612 by 792.
constexpr Paper kPapers[] = {
    {"a4", 595.28, 841.89}, {"letter", 612, 792},   {"a5", 419.53, 595.28},
    {"6x9in", 432, 648},    {"8.5x11in", 612, 792},
};

constexpr double kMargin = 36;  // half an inch on every side, which printers print inside
constexpr double kGap = 14;     // between the header, the grid and the list
constexpr double kPngDpi = 150; // the PNG's pixels an inch
// The family that shapedText shapes every text in; size and weight come from each TextStyle.
constexpr const char *kFont = "DejaVu Sans";

// Colours that people with any common colour vision tell apart, light enough for the letters
// on them to stay black, strong enough to show on paper.
constexpr uint32_t kPalette[] = {0xF5B74A, 0x7CC6F2, 0x5FD0A6, 0xF0E040,
                                 0x6FA8DC, 0xF08A5D, 0xD99BC5, 0xB8B8B8};
// Eight colours, passed to colourApart as its colour count, so each capsule's colour is an index
// from 0 to 7 into kPalette.
constexpr int kPaletteSize = sizeof kPalette / sizeof kPalette[0];

// --- text ----------------------------------------------------------------------------------

struct TextStyle {
  // Set as an absolute size, so on the PNG surface it grows with the 150/72 scale like everything
  // else.
  double size; // points
  bool bold = false;
};

using TextLayout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

// Text shaped by Pango in a style, wrapped at `width` points (0: on one line).
TextLayout shapedText(cairo_t *cr, const std::string &text, TextStyle style, double width = 0) {
  // The layout is made for this context, so it measures with cr's font options and transform; the
  // unique_ptr releases it through g_object_unref.
  TextLayout layout(pango_cairo_create_layout(cr), g_object_unref);
  PangoFontDescription *font = pango_font_description_from_string(kFont);
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), font);
  // The description has already been set on the layout by this point, so it is freed here.
  pango_font_description_free(font);
  if (width > 0) {
    // Pango widths are in Pango units; WRAP_WORD_CHAR breaks between words and, inside a word too
    // wide for the line, between characters.
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  // Pango takes only well-formed UTF-8, and words may hold any bytes: bad bytes and control
  // characters become U+FFFD first.
  const std::string printable = printableUtf8(text);
  pango_layout_set_text(layout.get(), printable.c_str(), static_cast<int>(printable.size()));
  return layout;
}

struct Extent {
  double width, height;
};

Extent extentOf(const TextLayout &layout) {
  PangoRectangle logical;
  // Logical extents, which include the line's full height, rather than ink extents; Pango units
  // over PANGO_SCALE give points, e.g. 11264 / 1024 = 11.
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return {static_cast<double>(logical.width) / PANGO_SCALE,
          static_cast<double>(logical.height) / PANGO_SCALE};
}

// --- layout --------------------------------------------------------------------------------

// A block of text on the page: its top left corner and the width it wraps at.
struct TextBlock {
  std::string text;
  TextStyle style;
  // x and y give the top left corner in points; width is the width the text wraps at when drawn.
  double x, y, width;
};

struct PageLayout {
  const Paper *paper;
  std::vector<TextBlock> texts;
  // gridX and gridY give the grid's top left corner, and cell is the side of each square cell, all
  // in points.
  double gridX, gridY, cell;
};

// "Words read across, down and diagonally, forwards and backwards.", naming the directions
// in which the words read.
std::string instructions(const Solution &solution) {
  // A step of (1, -1) counts as diagonal and backwards, (-1, 1) as diagonal only: backwards means
  // leftwards, or straight up.
  bool across = false, down = false, diagonal = false, backwards = false;
  for (const Answer &answer : solution) {
    for (const Place &place : answer.places) {
      const Step step = stepOf(place.direction);
      across = across || (step.rows == 0);
      down = down || (step.columns == 0);
      diagonal = diagonal || (step.rows != 0 && step.columns != 0);
      backwards = backwards || step.columns < 0 || (step.columns == 0 && step.rows < 0);
    }
  }
  std::vector<std::string> ways;
  for (const auto &[used, name] :
       {std::pair{across, "across"}, std::pair{down, "down"}, std::pair{diagonal, "diagonally"}}) {
    if (used) {
      ways.emplace_back(name);
    }
  }
  // Reached when no word has a place, including an empty solution.
  if (ways.empty()) {
    return "Find the words in the grid.";
  }
  std::string text = "Words read ";
  // Joins the ways: "across"; "across and down"; "across, down and diagonally".
  for (size_t k = 0; k < ways.size(); ++k) {
    text += (k == 0 ? "" : k + 1 == ways.size() ? " and " : ", ") + ways[k];
  }
  return text + (backwards ? ", forwards and backwards." : ".");
}

// The words as the list shows them: alphabetical (by the root collation of Unicode) unless
// the options keep the given order; a key marks the words that the grid does not hold.
std::vector<std::string> listedWords(const Solution &solution, bool key, bool givenOrder) {
  std::vector<std::string> words;
  for (const Answer &answer : solution) {
    // The note becomes part of the sorted text, but it follows the word, so it can only matter
    // between words that are otherwise equal.
    words.push_back(answer.word.text +
                    (key && answer.places.empty() ? " (not in the grid)" : std::string()));
  }
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::getRoot(), status));
  // When ICU cannot make the root collator the words keep their given order; stable_sort keeps
  // words that collate equal in their given order too.
  if (!givenOrder && U_SUCCESS(status)) {
    std::stable_sort(words.begin(), words.end(), [&](const std::string &a, const std::string &b) {
      UErrorCode error = U_ZERO_ERROR;
      return collator->compareUTF8(a, b, error) == UCOL_LESS;
    });
  }
  return words;
}

// Lays the words out in balanced columns, filled down then across, below `top`; returns the
// list's height.
double layOutList(cairo_t *cr, const std::vector<std::string> &words, double top, double width,
                  std::vector<TextBlock> *texts) {
  const TextStyle style{11};
  const double columnGap = 18;
  double widest = 0, lineHeight = 0;
  for (const std::string &word : words) {
    const Extent extent = extentOf(shapedText(cr, word, style));
    widest = std::max(widest, extent.width);
    lineHeight = std::max(lineHeight, extent.height);
  }
  // n columns fit when n * widest + (n - 1) * gap <= width. On A4 (523.28 wide) with widest 80:
  // 541.28 / 98 = 5.5, so 5.
  const auto fit = static_cast<size_t>((width + columnGap) / (widest + columnGap));
  // At least one column, and no more than there are words; with no words widest is 0 and fit is
  // huge, so this gives 1.
  const size_t columns = std::clamp<size_t>(fit, 1, std::max<size_t>(words.size(), 1));
  // Rows round up, so the last column may be short: 12 words in 5 columns give 3 rows, and only
  // columns 0 to 3 get used.
  const size_t rows = (words.size() + columns - 1) / columns;
  const double columnWidth =
      columns == 1 ? width : (width + columnGap) / static_cast<double>(columns) - columnGap;
  double height = 0;
  for (size_t k = 0; k < words.size(); ++k) {
    const size_t column = k / rows; // (filled down, then across)
    const double x = kMargin + static_cast<double>(column) * (columnWidth + columnGap);
    const double y = top + static_cast<double>(k % rows) * lineHeight * 1.25;
    // (A word wider than the page wraps onto more lines rather than being cut.)
    const Extent extent = extentOf(shapedText(cr, words[k], style, columnWidth));
    texts->push_back({words[k], style, x, y, columnWidth});
    // The list's height is the lowest bottom of any entry, wrapped lines included, measured from
    // top.
    height = std::max(height, y + extent.height - top);
  }
  return height;
}

// The header: the title, the name and date line if asked for, and the instructions; returns
// the y below it.
double layOutHeader(cairo_t *cr, const std::string &title, const RenderOptions &options,
                    const std::string &instructionLine, double width,
                    std::vector<TextBlock> *texts) {
  // Blocks stack from the top margin, each moved down by its wrapped height plus 4 points.
  double y = kMargin;
  const auto add = [&](const std::string &text, TextStyle style) {
    texts->push_back({text, style, kMargin, y, width});
    y += extentOf(shapedText(cr, text, style, width)).height + 4;
  };
  add(title, {20, true});
  if (options.nameLine) {
    add("Name: ______________________    Date: ____________", {11});
  }
  add(instructionLine, {10});
  return y;
}

PageLayout layOut(cairo_t *cr, const Puzzle &puzzle, const Solution &solution, bool key,
                  const RenderOptions &options) {
  PageLayout page{};
  page.paper = paperNamed(options.paper);
  if (page.paper == nullptr) {
    throw std::invalid_argument("no such paper: " + options.paper);
  }
  const double width = page.paper->width - 2 * kMargin;
  const std::string title = options.title.empty() ? "Word search" : options.title;
  // The header is laid out first because the grid starts below it; on a key the title is prefixed
  // "Answers: ".
  const double gridTop = layOutHeader(cr, key ? "Answers: " + title : title, options,
                                      instructions(solution), width, &page.texts) +
                         kGap;
  std::vector<TextBlock> list;
  // The list is laid out at top 0 only to learn its height; its entries are moved below the grid
  // once the grid's size is known.
  const double listHeight =
      layOutList(cr, listedWords(solution, key, options.listInGivenOrder), 0, width, &list);
  // What remains for the grid once the bottom margin, header, gaps and list are taken; it can come
  // out zero or negative.
  const double gridHeight = page.paper->height - kMargin - gridTop - kGap - listHeight;
  const Grid &grid = puzzle.grid;
  // Square cells, as big as both limits allow: 15 columns over 523.28 give 34.9, 15 rows over 500
  // give 33.3, so 33.3.
  page.cell = std::min(width / grid.columns(), gridHeight / grid.rows());
  // A grid is never drawn smaller than one point a cell, even when no height is left for it.
  page.cell = std::max(page.cell, 1.0);
  page.gridX = kMargin + (width - page.cell * grid.columns()) / 2;
  page.gridY = gridTop;
  // The list goes under the grid as drawn, not under all the height that was free for it.
  const double listTop = gridTop + page.cell * grid.rows() + kGap;
  for (TextBlock &entry : list) {
    entry.y += listTop;
    page.texts.push_back(std::move(entry));
  }
  return page;
}

// --- the key's capsules ----------------------------------------------------------------------

struct Capsule {
  Cell first, last;
  int colour = 0;
  bool dashed = false;
};

// One capsule per found place; a palindrome's two readings of the same cells are one.
std::vector<Capsule> capsulesOf(const Solution &solution) {
  std::vector<Capsule> capsules;
  for (const Answer &answer : solution) {
    // The word's letters after the same UTF-8 cleaning the play page uses; the last cell is the
    // letter at length - 1.
    const auto length = static_cast<int>(wordLetters(wellFormedUtf8(answer.word.text)).size());
    for (const Place &place : answer.places) {
      const Capsule capsule{place.start(), place.letter(length - 1)};
      const bool drawn = std::any_of(capsules.begin(), capsules.end(), [&](const Capsule &c) {
        return (c.first == capsule.first && c.last == capsule.last) ||
               (c.first == capsule.last && c.last == capsule.first);
      });
      if (!drawn) {
        capsules.push_back(capsule);
      }
    }
  }
  return capsules;
}

std::vector<Cell> cellsOf(const Capsule &capsule) {
  const int rows = capsule.last.row - capsule.first.row;
  const int columns = capsule.last.column - capsule.first.column;
  // One step a cell, each axis moving by -1, 0 or +1: from (2, 5) to (2, 1), rows 0 and columns
  // -4, so 4 steps through (2, 4), (2, 3), (2, 2) to (2, 1).
  const int steps = std::max(std::abs(rows), std::abs(columns));
  std::vector<Cell> cells;
  for (int k = 0; k <= steps; ++k) {
    cells.push_back({capsule.first.row + k * (rows > 0) - k * (rows < 0),
                     capsule.first.column + k * (columns > 0) - k * (columns < 0)});
  }
  return cells;
}

// For each capsule, the capsules that share a cell with it or lie in a cell beside one of its
// cells.
std::vector<std::vector<int>> touchingCapsules(const Grid &grid,
                                               const std::vector<Capsule> &capsules) {
  // For each grid cell (row * columns + column), the indexes of the capsules that cover it.
  std::vector<std::vector<int>> at(static_cast<size_t>(grid.rows()) * grid.columns());
  const auto index = [&grid](Cell cell) {
    return static_cast<size_t>(cell.row) * grid.columns() + cell.column;
  };
  for (size_t k = 0; k < capsules.size(); ++k) {
    for (const Cell cell : cellsOf(capsules[k])) {
      at[index(cell)].push_back(static_cast<int>(k));
    }
  }
  std::vector<std::vector<int>> neighbours(capsules.size());
  for (size_t k = 0; k < capsules.size(); ++k) {
    for (const Cell cell : cellsOf(capsules[k])) {
      // The 3 by 3 block around each cell, the cell itself included, so sharing a cell and
      // touching at a side or corner both count.
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          const Cell near{cell.row + dr, cell.column + dc};
          for (const int other : grid.contains(near) ? at[index(near)] : std::vector<int>{}) {
            if (other != static_cast<int>(k)) {
              neighbours[k].push_back(other);
            }
          }
        }
      }
    }
    // The same neighbour is met from many cells; sorting and unique leave each once.
    std::sort(neighbours[k].begin(), neighbours[k].end());
    neighbours[k].erase(std::unique(neighbours[k].begin(), neighbours[k].end()),
                        neighbours[k].end());
  }
  return neighbours;
}

// --- drawing -------------------------------------------------------------------------------

void setColour(cairo_t *cr, uint32_t rgb) {
  // 0xRRGGBB split into channels from 0 to 1: 0xF5B74A gives 245/255, 183/255, 74/255.
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

void drawText(cairo_t *cr, const TextBlock &block) {
  const TextLayout layout = shapedText(cr, block.text, block.style, block.width);
  cairo_move_to(cr, block.x, block.y);
  pango_cairo_show_layout(cr, layout.get());
}

// A capsule's outline: round ends around its first and last cells' centres.
void capsulePath(cairo_t *cr, const PageLayout &page, const Capsule &capsule) {
  const auto centre = [&page](Cell cell, int axis) {
    return axis == 0 ? page.gridX + (cell.column + 0.5) * page.cell
                     : page.gridY + (cell.row + 0.5) * page.cell;
  };
  const double x0 = centre(capsule.first, 0), y0 = centre(capsule.first, 1);
  const double x1 = centre(capsule.last, 0), y1 = centre(capsule.last, 1);
  // A radius of 0.4 cell makes each capsule 0.8 cell wide, leaving a band between capsules on
  // neighbouring lines.
  const double radius = 0.4 * page.cell;
  const double length = std::hypot(x1 - x0, y1 - y0);
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  // The capsule is traced along the x axis from 0 to length, then turned onto its line; cairo
  // keeps the path after cairo_restore, so only the transform is undone.
  cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
  cairo_new_path(cr);
  // Right half circle at the far end, then left half circle at the start; cairo_arc joins them
  // with straight sides. A one-letter word (length 0) gives a circle.
  cairo_arc(cr, length, 0, radius, -std::numbers::pi / 2, std::numbers::pi / 2);
  cairo_arc(cr, 0, 0, radius, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void drawCapsules(cairo_t *cr, const PageLayout &page, const std::vector<Capsule> &capsules) {
  for (const Capsule &capsule : capsules) {
    capsulePath(cr, page, capsule);
    setColour(cr, kPalette[capsule.colour]);
    // The path is kept after filling so that a dashed capsule can be outlined along it.
    cairo_fill_preserve(cr);
    if (capsule.dashed) {
      const double dashes[] = {3, 2};
      cairo_set_dash(cr, dashes, 2, 0);
      cairo_set_line_width(cr, 1.2);
      setColour(cr, 0x333333);
      cairo_stroke(cr);
      // Dashes are cleared so that later strokes are solid.
      cairo_set_dash(cr, nullptr, 0, 0);
    }
    // A capsule that is not stroked still holds its path after fill_preserve; it is cleared before
    // the next one.
    cairo_new_path(cr);
  }
}

void drawGrid(cairo_t *cr, const PageLayout &page, const Grid &grid) {
  // Letters are 0.6 of a cell tall.
  const TextStyle letterStyle{0.6 * page.cell};
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) {
      const double x = page.gridX + column * page.cell, y = page.gridY + row * page.cell;
      // Holes in the grid are drawn as pale grey squares with no letter.
      if (grid.code({row, column}) == Grid::kEmpty) {
        setColour(cr, 0xEEEEEE);
        cairo_rectangle(cr, x, y, page.cell, page.cell);
        cairo_fill(cr);
        continue;
      }
      const TextLayout letter = shapedText(cr, grid.letter({row, column}), letterStyle);
      const Extent extent = extentOf(letter);
      setColour(cr, 0x000000);
      // Each letter is centred in its cell by its logical extent.
      cairo_move_to(cr, x + (page.cell - extent.width) / 2, y + (page.cell - extent.height) / 2);
      pango_cairo_show_layout(cr, letter.get());
    }
  }
}

void drawPage(cairo_t *cr, const Puzzle &puzzle, const Solution &solution, bool key,
              const RenderOptions &options) {
  // Capsules are drawn before the letters and the text, so the letters sit on top of their
  // colours.
  const PageLayout page = layOut(cr, puzzle, solution, key, options);
  if (key) {
    std::vector<Capsule> capsules = capsulesOf(solution);
    std::vector<bool> dashed;
    const std::vector<int> colours =
        colourApart(touchingCapsules(puzzle.grid, capsules), kPaletteSize, &dashed);
    for (size_t k = 0; k < capsules.size(); ++k) {
      capsules[k].colour = colours[k];
      capsules[k].dashed = dashed[k];
    }
    drawCapsules(cr, page, capsules);
  }
  drawGrid(cr, page, puzzle.grid);
  setColour(cr, 0x000000);
  for (const TextBlock &block : page.texts) {
    drawText(cr, block);
  }
}

// Cairo's write callback: appends each piece to the string passed as closure and reports success
// every time.
cairo_status_t appendTo(void *closure, const unsigned char *data, unsigned int length) {
  static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

std::string pdfOf(const Puzzle &puzzle, const Solution &solution, bool key,
                  const RenderOptions &options, const Paper &paper) {
  std::string pdf;
  {
    const Surface surface(
        cairo_pdf_surface_create_for_stream(appendTo, &pdf, paper.width, paper.height),
        cairo_surface_destroy);
    // No date in the file: the same puzzle prints the same bytes.
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, "");
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                   options.title.empty() ? "Word search"
                                                         : printableUtf8(options.title).c_str());
    const Context cr(cairo_create(surface.get()), cairo_destroy);
    drawPage(cr.get(), puzzle, solution, key, options);
    // Ends the single page; cairo_surface_finish then writes out the rest of the file into pdf.
    cairo_show_page(cr.get());
    cairo_surface_finish(surface.get());
  }
  return pdf;
}

std::string pngOf(const Puzzle &puzzle, const Solution &solution, bool key,
                  const RenderOptions &options, const Paper &paper) {
  // 150 / 72 pixels a point: A4 becomes 1240 by 1753 pixels, the fractions cut off by the casts.
  const double scale = kPngDpi / 72;
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                   static_cast<int>(paper.width * scale),
                                                   static_cast<int>(paper.height * scale)),
                        cairo_surface_destroy);
  const Context cr(cairo_create(surface.get()), cairo_destroy);
  // The image is painted white first, with no scale yet, so the whole of it, margins included, is
  // white under the drawing.
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  // Scaled after the paint, so drawPage works in points on both surfaces.
  cairo_scale(cr.get(), scale, scale);
  drawPage(cr.get(), puzzle, solution, key, options);
  // Flushed so all drawing is in the image before it is encoded.
  cairo_surface_flush(surface.get());
  std::string png;
  cairo_surface_write_to_png_stream(surface.get(), appendTo, &png);
  return png;
}

std::string printed(const Puzzle &puzzle, const Solution &solution, bool key, PrintFormat format,
                    const RenderOptions &options) {
  // The paper is checked before any surface is made, since its size sets the surface's size.
  const Paper *paper = paperNamed(options.paper);
  if (paper == nullptr) {
    throw std::invalid_argument("no such paper: " + options.paper);
  }
  return format == PrintFormat::kPdf ? pdfOf(puzzle, solution, key, options, *paper)
                                     : pngOf(puzzle, solution, key, options, *paper);
}

} // namespace

std::span<const Paper> papers() { return kPapers; }

// The first paper whose name matches exactly, case included; nullptr for any other name.
const Paper *paperNamed(std::string_view name) {
  const auto *paper = std::find_if(std::begin(kPapers), std::end(kPapers),
                                   [name](const Paper &p) { return p.name == name; });
  return paper == std::end(kPapers) ? nullptr : paper;
}

std::string printedSheet(const Puzzle &puzzle, const Solution &solution, PrintFormat format,
                         const RenderOptions &options) {
  // The same pages as the key, without the capsules and with the words the grid lacks left
  // unmarked.
  return printed(puzzle, solution, false, format, options);
}

std::string printedKey(const Puzzle &puzzle, const Solution &solution, PrintFormat format,
                       const RenderOptions &options) {
  return printed(puzzle, solution, true, format, options);
}

// Each capsule takes, of the colours, the one fewest of its already coloured neighbours use, ties
// going to the colour used least so far and then to the lower index; it is dashed when even that
// colour is on a neighbour. Neighbour indexes must be below neighbours.size(), and colours at
// least one, since colour 0 is always read.
std::vector<int> colourApart(const std::vector<std::vector<int>> &neighbours, int colours,
                             std::vector<bool> *dashed) {
  // The most constrained first (most neighbours), then in order: greedy, as is usual.
  std::vector<int> order(neighbours.size());
  for (size_t k = 0; k < order.size(); ++k) {
    order[k] = static_cast<int>(k);
  }
  // Ties in neighbour count keep index order, so the same input always gives the same colours.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return neighbours[a].size() > neighbours[b].size(); });
  std::vector<int> colour(neighbours.size(), -1);
  std::vector<int> taken(static_cast<size_t>(colours), 0); // how many capsules have each
  dashed->assign(neighbours.size(), false);
  for (const int k : order) {
    std::vector<int> uses(static_cast<size_t>(colours), 0);
    for (const int other : neighbours[k]) {
      if (colour[other] >= 0) {
        ++uses[colour[other]];
      }
    }
    // The colour its neighbours use least; of those, the one used least on the page.
    int best = 0;
    for (int c = 1; c < colours; ++c) {
      if (std::pair(uses[c], taken[c]) < std::pair(uses[best], taken[best])) {
        best = c;
      }
    }
    colour[k] = best;
    ++taken[best];
    (*dashed)[k] = uses[best] > 0;
  }
  return colour;
}

} // namespace labkit::wordsearch
