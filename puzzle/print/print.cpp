// Printed pages through cairo and Pango: first the layout (where the header, the grid and the
// word list go on the paper), then the drawing of it, the same for PDF and PNG.
#include "print_internal.h"

#include "i18n_internal.h"
#include "model_internal.h"
#include "render_internal.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace labkit::wordsearch {

namespace {

constexpr Paper kPapers[] = {
    {"a4", 595.28, 841.89}, {"letter", 612, 792},   {"a5", 419.53, 595.28},
    {"6x9in", 432, 648},    {"8.5x11in", 612, 792},
};

constexpr double kMargin = 36;  // half an inch on every side, which printers print inside
constexpr double kGap = 14;     // between the header, the grid and the list
constexpr double kPngDpi = 150; // the PNG's pixels an inch
constexpr const char *kDefaultFont = "DejaVu Sans";
constexpr double kLetterShare = 0.6; // a letter's size, as a share of its cell

// The text sizes of a page, in points: ordinary, or large print (18 points and more).
struct Sizes {
  double title, line, list, smallestCell;
};
constexpr Sizes kOrdinarySizes{20, 10, 11, 16};
constexpr Sizes kLargeSizes{28, 18, 18, 18 / kLetterShare};

// The smallest letters printed, in points: a grid whose cells would hold smaller ones (or, in
// large print, letters under 18 points) is refused, as nobody could read it.
constexpr double kSmallestLetter = 3;

// A key of more places than this is refused: a capsule from every cell of the largest grid a
// page shows (about 108 x 145 cells of those smallest letters) in each of the 8 directions. It
// would be a wall of colour, and a PDF holds each capsule until its page is done.
constexpr size_t kMostPrintedPlaces = size_t{1} << 17;

const Paper &paperOf(const RenderOptions &options) {
  const Paper *paper = paperNamed(options.paper);
  if (paper == nullptr) {
    throw std::invalid_argument("no such paper: " + options.paper);
  }
  return *paper;
}

// Why the options name a paper or a font that pages cannot be printed on or in, or nothing.
std::optional<std::string> optionsProblem(const RenderOptions &options) {
  if (paperNamed(options.paper) == nullptr) {
    std::string names;
    for (size_t k = 0; k < std::size(kPapers); ++k) {
      names += (k == 0                        ? ""
                : k + 1 == std::size(kPapers) ? " or "
                                              : ", ") +
               std::string(kPapers[k].name);
    }
    return "unknown paper '" + options.paper + "' (expected " + names + ")";
  }
  if (!options.font.empty() && !isInstalledFont(options.font)) {
    return "unknown font '" + options.font + "'";
  }
  return std::nullopt;
}

// --- text ----------------------------------------------------------------------------------

// How a page's texts are set: in a font family, and in the page's language, by which Pango
// picks a face for each script (a Chinese character in its Simplified, Traditional, Japanese or
// Korean face) and which sets the direction of its lines.
struct Lettering {
  std::string family;
  PangoLanguage *language; // nullptr: none named (Pango's default, the process locale's)
  bool rightToLeft;        // lines run right to left, aligned right
};

// The language tag fontconfig knows a page language's orthography by: Chinese by the region
// whose characters it writes.
std::string_view fontconfigTag(std::string_view code) {
  return code == "zh-Hans" ? "zh-cn" : code == "zh-Hant" ? "zh-tw" : code;
}

// The font family the options ask for (or the default), in the language they name: none for ""
// or a language pages are not written in, whose pages are set as English ones always were.
Lettering letteringOf(const RenderOptions &options) {
  const std::optional<PageTexts> texts =
      options.language.empty() ? std::nullopt : pageTexts(options.language);
  PangoLanguage *language =
      texts ? pango_language_from_string(std::string(fontconfigTag(texts->code())).c_str())
            : nullptr;
  return {options.font.empty() ? kDefaultFont : options.font, language,
          texts && texts->rightToLeft()};
}

struct TextStyle {
  Lettering lettering;
  double size; // points
  bool bold = false;
};

using TextLayout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

// The text with each run of line breaks and tabs as one space: a page's texts are wrapped by
// their layout, not by the breaks a title was typed with.
std::string onOneLine(const std::string &text) {
  std::string line;
  for (const char c : text) {
    const bool spacing = c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f';
    if (!spacing) {
      line += c;
    } else if (line.empty() || line.back() != ' ') {
      line += ' ';
    }
  }
  return line;
}

// Sets the layout's text in the lettering's language and direction: right to left, its lines
// aligned right whatever their text (a Latin title on an Arabic page too), as a page of that
// direction lays out every paragraph.
void setLanguage(PangoLayout *layout, const Lettering &lettering) {
  if (lettering.language == nullptr) {
    return;
  }
  PangoContext *context = pango_layout_get_context(layout);
  pango_context_set_language(context, lettering.language);
  if (lettering.rightToLeft) {
    pango_context_set_base_dir(context, PANGO_DIRECTION_RTL);
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
  }
  pango_layout_context_changed(layout);
}

// Text shaped by Pango in a style, wrapped at `width` points (0: on one line).
TextLayout shapedText(cairo_t *cr, const std::string &text, const TextStyle &style,
                      double width = 0) {
  TextLayout layout(pango_cairo_create_layout(cr), g_object_unref);
  PangoFontDescription *font = pango_font_description_new();
  pango_font_description_set_family(font, style.lettering.family.c_str());
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  setLanguage(layout.get(), style.lettering);
  if (width > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  const std::string printable = printableUtf8(onOneLine(text));
  pango_layout_set_text(layout.get(), printable.c_str(), static_cast<int>(printable.size()));
  return layout;
}

// The text, then tail, on at most `lines` lines of `width` points: the text cut short with an
// ellipsis where it would take more. (Cut here rather than by Pango's ellipsizing, which leaves
// in a PDF's text all that its ellipsis hides.)
std::string fittedText(cairo_t *cr, const std::string &text, const std::string &tail,
                       const TextStyle &style, double width, int lines) {
  const std::string whole = printableUtf8(onOneLine(text));
  const TextLayout layout = shapedText(cr, whole + tail, style, width);
  if (pango_layout_get_line_count(layout.get()) <= lines) {
    return whole + tail;
  }
  // (From the text of the lines that fit, a letter at a time until the ellipsis fits too.)
  size_t end = std::min<size_t>(whole.size(),
                                pango_layout_get_line_readonly(layout.get(), lines)->start_index);
  while (true) {
    std::string fitted = whole.substr(0, end);
    fitted.erase(fitted.find_last_not_of(' ') + 1); // (npos + 1: all of it)
    fitted += "\u2026" + tail;
    if (end == 0 ||
        pango_layout_get_line_count(shapedText(cr, fitted, style, width).get()) <= lines) {
      return fitted;
    }
    do {
      --end; // (back to the start of the character before)
    } while (end > 0 && (static_cast<unsigned char>(whole[end]) & 0xC0) == 0x80);
  }
}

// Turns each glyph that no installed font has into its font's empty box (.notdef), in place of
// Pango's box of hex digits, whose digits a PDF would hold as the text: so the character still
// reads back from the page (an emoji, where no emoji font is installed).
void boxMissingGlyphs(const TextLayout &layout) {
  PangoLayoutIter *iter = pango_layout_get_iter(layout.get());
  do {
    PangoLayoutRun *run = pango_layout_iter_get_run(iter);
    if (run == nullptr || run->item->analysis.font == nullptr) {
      continue; // (the end of a line, or no font at all)
    }
    for (PangoGlyphInfo &info : std::span(run->glyphs->glyphs, run->glyphs->num_glyphs)) {
      if ((info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
        info.glyph = 0;
      }
    }
  } while (pango_layout_iter_next_run(iter) != 0);
  pango_layout_iter_free(iter);
}

struct Extent {
  double width, height;
};

Extent extentOf(const TextLayout &layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return {static_cast<double>(logical.width) / PANGO_SCALE,
          static_cast<double>(logical.height) / PANGO_SCALE};
}

// --- layout --------------------------------------------------------------------------------

// A block of text on the page: its top left corner and the width it wraps at.
struct TextBlock {
  std::string text;
  TextStyle style;
  double x, y, width;
};

using PageBlocks = std::vector<TextBlock>;

// The part of a page that is printed on: inside the margins (and a book's gutter).
struct Frame {
  double left, top, width, bottom;
};

Frame sheetFrame(const Paper &paper) {
  return {kMargin, kMargin, paper.width - 2 * kMargin, paper.height - kMargin};
}

// Where everything goes: the grid on the first page, the texts of every page.
struct PageLayout {
  const Paper *paper;
  std::vector<PageBlocks> pages;
  double gridX, gridY, cell;
};

// "Words read across, down and diagonally, forwards and backwards.", naming the directions
// in which the words read: the English text of one of the page texts.
std::string englishInstructions(const Solution &solution) {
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
  if (ways.empty()) {
    return "Find the words in the grid.";
  }
  std::string text = "Words read ";
  for (size_t k = 0; k < ways.size(); ++k) {
    text += (k == 0 ? "" : k + 1 == ways.size() ? " and " : ", ") + ways[k];
  }
  return text + (backwards ? ", forwards and backwards." : ".");
}

std::string instructions(const Solution &solution, const PageTexts &texts) {
  return texts.text(englishInstructions(solution));
}

// The list's texts, in the order the list shows them.
std::vector<std::string> listedWords(const Solution &solution, bool key,
                                     const RenderOptions &options) {
  std::vector<std::string> words;
  for (ListEntry &entry : listEntries(solution, key, options)) {
    words.push_back(std::move(entry.text));
  }
  return words;
}

// The word list's columns: as many as the widest word allows, each row as tall as the
// tallest entry (a word wider than the page wraps onto more lines rather than being cut).
struct ListShape {
  size_t columns;
  double columnWidth, rowHeight;
};

constexpr double kColumnGap = 18;

ListShape shapeOfList(cairo_t *cr, const std::vector<std::string> &words, const TextStyle &style,
                      double width) {
  double widest = 0;
  for (const std::string &word : words) {
    widest = std::max(widest, extentOf(shapedText(cr, word, style)).width);
  }
  const auto fit = static_cast<size_t>((width + kColumnGap) / (widest + kColumnGap));
  ListShape shape{std::clamp<size_t>(fit, 1, std::max<size_t>(words.size(), 1)), width, 0};
  if (shape.columns > 1) {
    shape.columnWidth = (width + kColumnGap) / static_cast<double>(shape.columns) - kColumnGap;
  }
  for (const std::string &word : words) {
    shape.rowHeight = std::max(
        shape.rowHeight, 1.2 * extentOf(shapedText(cr, word, style, shape.columnWidth)).height);
  }
  return shape;
}

// Rows the list needs for `count` words in balanced columns.
size_t rowsFor(size_t count, const ListShape &shape) {
  return (count + shape.columns - 1) / shape.columns;
}

// Puts words[first, first + count) in balanced columns, filled down then across (right to
// left, in a right-to-left style), from `top`.
void placeList(const std::vector<std::string> &words, size_t first, size_t count,
               const ListShape &shape, const TextStyle &style, const Frame &frame, double top,
               PageBlocks *blocks) {
  const size_t rows = rowsFor(count, shape);
  for (size_t k = 0; k < count; ++k) {
    const size_t column = style.lettering.rightToLeft ? shape.columns - 1 - k / rows : k / rows;
    const double x = frame.left + static_cast<double>(column) * (shape.columnWidth + kColumnGap);
    const double y = top + static_cast<double>(k % rows) * shape.rowHeight;
    blocks->push_back({words[first + k], style, x, y, shape.columnWidth});
  }
}

// The list on pages of its own after the grid's, as many as it takes.
void placeListOnNewPages(const std::vector<std::string> &words, const ListShape &shape,
                         const TextStyle &style, const Frame &frame,
                         std::vector<PageBlocks> *pages) {
  const auto rowsAPage =
      std::max<size_t>(1, static_cast<size_t>((frame.bottom - frame.top) / shape.rowHeight));
  for (size_t first = 0; first < words.size(); first += rowsAPage * shape.columns) {
    const size_t count = std::min(words.size() - first, rowsAPage * shape.columns);
    pages->emplace_back();
    placeList(words, first, count, shape, style, frame, frame.top, &pages->back());
  }
}

constexpr int kTitleLines = 3; // a longer title is shortened, leaving the page to the grid

// The header: the title, the name and date line if asked for, and the instructions; returns
// the y below it.
double layOutHeader(cairo_t *cr, const std::string &title, const RenderOptions &options,
                    const PageTexts &texts, const std::string &instructionLine, const Frame &frame,
                    PageBlocks *blocks) {
  const Lettering lettering = letteringOf(options);
  const Sizes &sizes = options.largePrint ? kLargeSizes : kOrdinarySizes;
  double y = frame.top;
  const auto add = [&](const std::string &text, const TextStyle &style) {
    blocks->push_back({text, style, frame.left, y, frame.width});
    y += extentOf(shapedText(cr, text, style, frame.width)).height + 4;
  };
  const TextStyle titleStyle{lettering, sizes.title, true};
  add(fittedText(cr, title, "", titleStyle, frame.width, kTitleLines), titleStyle);
  if (options.nameLine) {
    add(texts.text("Name:") + " ______________________    " + texts.text("Date:") + " ____________",
        {lettering, sizes.line});
  }
  add(instructionLine, {lettering, sizes.line});
  return y;
}

// The largest square cells that fit `rows` x `columns` in width x height.
double cellToFit(const Grid &grid, double width, double height) {
  return std::min(width / grid.columns(), height / grid.rows());
}

PageLayout layOut(cairo_t *cr, const Puzzle &puzzle, const Solution &solution, bool key,
                  const RenderOptions &options, const Frame &frame) {
  PageLayout layout{};
  layout.paper = &paperOf(options);
  const Sizes &sizes = options.largePrint ? kLargeSizes : kOrdinarySizes;
  const double width = frame.width;
  const double bottom = frame.bottom;
  const PageTexts texts = pageTextsOrEnglish(options.language);
  const std::string title = pageTitle(options, "Word search");
  layout.pages.emplace_back();
  layout.gridY =
      layOutHeader(cr, key ? texts.text("Answers: {title}", {{"title", title}}) : title, options,
                   texts, instructions(solution, texts), frame, &layout.pages[0]) +
      kGap;
  const std::vector<std::string> words =
      options.hideList ? std::vector<std::string>{} : listedWords(solution, key, options);
  const TextStyle listStyle{letteringOf(options), sizes.list};
  const ListShape list = shapeOfList(cr, words, listStyle, width);
  const double listHeight =
      words.empty() ? 0 : kGap + static_cast<double>(rowsFor(words.size(), list)) * list.rowHeight;
  const Grid &grid = puzzle.grid;
  const double alone = cellToFit(grid, width, bottom - layout.gridY);
  layout.cell = cellToFit(grid, width, bottom - layout.gridY - listHeight);
  // (A list that would shrink the grid below its smallest cells goes on pages of its own.)
  const bool listBelow = layout.cell >= std::min(alone, sizes.smallestCell);
  layout.cell = listBelow ? layout.cell : alone;
  layout.gridX = frame.left + (width - layout.cell * grid.columns()) / 2;
  if (listBelow) {
    placeList(words, 0, words.size(), list, listStyle, frame,
              layout.gridY + layout.cell * grid.rows() + kGap, &layout.pages[0]);
  } else {
    placeListOnNewPages(words, list, listStyle, frame, &layout.pages);
  }
  return layout;
}

// --- drawing -------------------------------------------------------------------------------

void setColour(cairo_t *cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

void drawText(cairo_t *cr, const TextBlock &block) {
  const TextLayout layout = shapedText(cr, block.text, block.style, block.width);
  boxMissingGlyphs(layout);
  setColour(cr, 0x000000);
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
  const double radius = 0.4 * page.cell;
  const double length = std::hypot(x1 - x0, y1 - y0);
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
  cairo_new_path(cr);
  cairo_arc(cr, length, 0, radius, -std::numbers::pi / 2, std::numbers::pi / 2);
  cairo_arc(cr, 0, 0, radius, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Each capsule filled with its colour (dashed where the palette ran out), or, for a key to
// photocopy, outlined in black.
void drawCapsules(cairo_t *cr, const PageLayout &page, const std::vector<Capsule> &capsules,
                  bool outlined) {
  for (const Capsule &capsule : capsules) {
    capsulePath(cr, page, capsule);
    if (outlined) {
      setColour(cr, 0x000000);
      cairo_set_line_width(cr, std::max(0.75, 0.04 * page.cell));
      cairo_stroke(cr);
      continue;
    }
    setColour(cr, kKeyPalette[capsule.colour]);
    cairo_fill_preserve(cr);
    if (capsule.dashed) {
      const double dashes[] = {3, 2};
      cairo_set_dash(cr, dashes, 2, 0);
      cairo_set_line_width(cr, 1.2);
      setColour(cr, 0x333333);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_new_path(cr);
  }
}

// A letter's glyphs in the one font that sets them, placed from the top left corner of its
// layout; no font for a letter that takes more than one, or a glyph its font lacks.
struct LetterGlyphs {
  cairo_scaled_font_t *font = nullptr; // (kept alive by the layout's font)
  std::vector<cairo_glyph_t> glyphs;
};

LetterGlyphs glyphsOf(const TextLayout &layout) {
  LetterGlyphs letter;
  bool oneFont = true;
  PangoLayoutIter *iter = pango_layout_get_iter(layout.get());
  do {
    const PangoLayoutRun *run = pango_layout_iter_get_run_readonly(iter);
    if (run == nullptr) {
      continue; // (the end of the line)
    }
    cairo_scaled_font_t *font =
        pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
    oneFont = oneFont && font != nullptr && (letter.font == nullptr || letter.font == font);
    letter.font = font;
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(iter, nullptr, &logical);
    const int baseline = pango_layout_iter_get_baseline(iter);
    int x = logical.x;
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo &info = run->glyphs->glyphs[i];
      oneFont = oneFont && (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0;
      if (info.glyph != PANGO_GLYPH_EMPTY) {
        letter.glyphs.push_back(
            {info.glyph, static_cast<double>(x + info.geometry.x_offset) / PANGO_SCALE,
             static_cast<double>(baseline + info.geometry.y_offset) / PANGO_SCALE});
      }
      x += info.geometry.width;
    }
  } while (pango_layout_iter_next_run(iter) != 0);
  pango_layout_iter_free(iter);
  return oneFont ? letter : LetterGlyphs{};
}

// Each letter of the grid's alphabet shaped once, with its extent and glyphs, by its code.
struct ShapedLetter {
  TextLayout layout;
  Extent extent;
  LetterGlyphs glyphs;
};

std::vector<std::optional<ShapedLetter>> shapedAlphabet(cairo_t *cr, const Grid &grid,
                                                        const TextStyle &style) {
  std::vector<std::optional<ShapedLetter>> letters(grid.alphabet().size());
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) {
      const Grid::Code code = grid.code({row, column});
      if (code != Grid::kEmpty && !letters[code]) {
        TextLayout layout = shapedText(cr, grid.letter({row, column}), style);
        const Extent extent = extentOf(layout);
        LetterGlyphs glyphs = glyphsOf(layout);
        letters[code].emplace(ShapedLetter{std::move(layout), extent, std::move(glyphs)});
      }
    }
  }
  return letters;
}

// The letters of a row that one call draws: those of one font and one colour, with their
// text, each letter a cluster of its bytes and glyphs (so that the PDF's text is the grid's).
struct GlyphRun {
  cairo_scaled_font_t *font;
  uint32_t colour;
  std::string text;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;

  void add(const ShapedLetter &letter, double x, double y) {
    const char *letterText = pango_layout_get_text(letter.layout.get());
    text += letterText;
    for (cairo_glyph_t glyph : letter.glyphs.glyphs) {
      glyph.x += x;
      glyph.y += y;
      glyphs.push_back(glyph);
    }
    clusters.push_back(
        {static_cast<int>(std::strlen(letterText)), static_cast<int>(letter.glyphs.glyphs.size())});
  }

  void draw(cairo_t *cr) const {
    setColour(cr, colour);
    cairo_set_scaled_font(cr, font);
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(),
                           static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  }
};

// The grid's letters (a key with dimmed fill greys those of no word) and its holes. The
// letters of a row go in a call for each font and colour; a letter of more than one font
// goes through its layout.
void drawGrid(cairo_t *cr, const PageLayout &page, const Puzzle &puzzle,
              const std::vector<bool> &dimmed, const RenderOptions &options) {
  const Grid &grid = puzzle.grid;
  const std::vector<std::optional<ShapedLetter>> letters =
      shapedAlphabet(cr, grid, {letteringOf(options), kLetterShare * page.cell});
  for (int row = 0; row < grid.rows(); ++row) {
    std::vector<GlyphRun> runs;
    for (int column = 0; column < grid.columns(); ++column) {
      const double x = page.gridX + column * page.cell, y = page.gridY + row * page.cell;
      const Grid::Code code = grid.code({row, column});
      if (code == Grid::kEmpty) {
        setColour(cr, 0xEEEEEE);
        cairo_rectangle(cr, x, y, page.cell, page.cell);
        cairo_fill(cr);
        continue;
      }
      const ShapedLetter &letter = *letters[code];
      const bool dim =
          !dimmed.empty() && dimmed[static_cast<size_t>(row) * grid.columns() + column];
      const uint32_t colour = dim ? 0xA0A0A0 : 0x000000;
      const double left = x + (page.cell - letter.extent.width) / 2;
      const double top = y + (page.cell - letter.extent.height) / 2;
      if (letter.glyphs.font == nullptr) {
        setColour(cr, colour);
        cairo_move_to(cr, left, top);
        pango_cairo_show_layout(cr, letter.layout.get());
        continue;
      }
      auto run = std::find_if(runs.begin(), runs.end(), [&](const GlyphRun &r) {
        return r.font == letter.glyphs.font && r.colour == colour;
      });
      if (run == runs.end()) {
        run = runs.insert(runs.end(), GlyphRun{letter.glyphs.font, colour, {}, {}, {}});
      }
      run->add(letter, left, top);
    }
    for (const GlyphRun &run : runs) {
      run.draw(cr);
    }
  }
}

// The grid with each found word's capsule beneath its letters (those of no word in grey with
// dimmed fill).
void drawKey(cairo_t *cr, const PageLayout &layout, const Puzzle &puzzle, const Solution &solution,
             const RenderOptions &options) {
  drawCapsules(cr, layout, keyCapsules(puzzle.grid, solution), options.outlinedKey);
  std::vector<bool> dimmed;
  if (options.dimFill) {
    dimmed = coveredCells(puzzle.grid, solution);
    dimmed.flip();
  }
  drawGrid(cr, layout, puzzle, dimmed, options);
}

// Draws page `index` of the layout: the first holds the grid (with the key's capsules).
void drawPage(cairo_t *cr, const PageLayout &layout, size_t index, const Puzzle &puzzle,
              const Solution &solution, bool key, const RenderOptions &options) {
  if (index == 0 && key) {
    drawKey(cr, layout, puzzle, solution, options);
  } else if (index == 0) {
    drawGrid(cr, layout, puzzle, {}, options);
  }
  for (const TextBlock &block : layout.pages[index]) {
    drawText(cr, block);
  }
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Why cairo could not draw, for a status other than success; running out of memory throws
// std::bad_alloc, as everywhere in the library.
std::optional<Error> drawingError(cairo_status_t status) {
  if (status == CAIRO_STATUS_SUCCESS) {
    return std::nullopt;
  }
  if (status == CAIRO_STATUS_NO_MEMORY) {
    throw std::bad_alloc();
  }
  return Error{std::string("the page cannot be drawn: ") + cairo_status_to_string(status)};
}

// Hands cairo's bytes to the ByteSink that closure points to.
cairo_status_t passTo(void *closure, const unsigned char *data, unsigned int length) {
  const auto &sink = *static_cast<const ByteSink *>(closure);
  return sink({reinterpret_cast<const char *>(data), length}) ? CAIRO_STATUS_SUCCESS
                                                              : CAIRO_STATUS_WRITE_ERROR;
}

// Writes to sink, page by page, a PDF of the pages draw(cr) shows, with its title and no date
// in it (so that the same pages print the same bytes); false when the sink refused bytes, an
// Error when cairo could not draw the pages.
template <typename Draw>
Result<bool> writePdf(const Paper &paper, const std::string &title, const ByteSink &sink,
                      Draw draw) {
  const Surface surface(cairo_pdf_surface_create_for_stream(passTo, const_cast<ByteSink *>(&sink),
                                                            paper.width, paper.height),
                        cairo_surface_destroy);
  const Context cr(cairo_create(surface.get()), cairo_destroy);
  if (auto error = drawingError(cairo_status(cr.get()))) {
    return *error;
  }
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, "");
  const std::string printable = printableUtf8(onOneLine(title));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, printable.c_str());
  draw(cr.get());
  const cairo_status_t drawn = cairo_status(cr.get());
  cairo_surface_finish(surface.get());
  const cairo_status_t status =
      drawn != CAIRO_STATUS_SUCCESS ? drawn : cairo_surface_status(surface.get());
  if (status == CAIRO_STATUS_WRITE_ERROR) {
    return false;
  }
  if (auto error = drawingError(status)) {
    return *error;
  }
  return true;
}

// The PDF of the pages draw(cr) shows, whole.
template <typename Draw>
Result<std::string> pdfDocument(const Paper &paper, const std::string &title, Draw draw) {
  return gatheredOrError([&](const ByteSink &sink) { return writePdf(paper, title, sink, draw); });
}

Result<std::string> pdfOf(const Puzzle &puzzle, const Solution &solution, bool key,
                          const RenderOptions &options, const Paper &paper) {
  return pdfDocument(paper, pageTitle(options, "Word search"), [&](cairo_t *cr) {
    const PageLayout layout = layOut(cr, puzzle, solution, key, options, sheetFrame(paper));
    for (size_t page = 0; page < layout.pages.size(); ++page) {
      drawPage(cr, layout, page, puzzle, solution, key, options);
      cairo_show_page(cr);
    }
  });
}

// The layout of the pages, measured on a scratch picture (before the picture's size is known).
Result<PageLayout> measuredLayout(const Puzzle &puzzle, const Solution &solution, bool key,
                                  const RenderOptions &options, const Frame &frame) {
  const Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1),
                        cairo_surface_destroy);
  const Context cr(cairo_create(scratch.get()), cairo_destroy);
  if (auto error = drawingError(cairo_status(cr.get()))) {
    return *error;
  }
  return layOut(cr.get(), puzzle, solution, key, options, frame);
}

constexpr int kMostPngPixels = 32767; // cairo's longest side of a picture

// The pages one below the other.
Result<std::string> pngOf(const Puzzle &puzzle, const Solution &solution, bool key,
                          const RenderOptions &options, const Paper &paper) {
  const Result<PageLayout> layout =
      measuredLayout(puzzle, solution, key, options, sheetFrame(paper));
  if (!layout) {
    return layout.error();
  }
  const double scale = kPngDpi / 72;
  const auto pageHeight = static_cast<int>(paper.height * scale);
  const size_t pages = layout->pages.size();
  if (pages > static_cast<size_t>(kMostPngPixels / pageHeight)) {
    return Error{"the picture would be " + std::to_string(pages) + " pages of " + options.paper +
                 ", taller than a PNG can be (" + std::to_string(kMostPngPixels / pageHeight) +
                 " pages at most)"};
  }
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                   static_cast<int>(paper.width * scale),
                                                   pageHeight * static_cast<int>(pages)),
                        cairo_surface_destroy);
  const Context cr(cairo_create(surface.get()), cairo_destroy);
  if (auto error = drawingError(cairo_status(cr.get()))) {
    return *error;
  }
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  for (size_t page = 0; page < pages; ++page) {
    cairo_save(cr.get());
    cairo_translate(cr.get(), 0, static_cast<double>(page) * pageHeight);
    cairo_scale(cr.get(), scale, scale);
    drawPage(cr.get(), *layout, page, puzzle, solution, key, options);
    cairo_restore(cr.get());
  }
  if (auto error = drawingError(cairo_status(cr.get()))) {
    return *error;
  }
  cairo_surface_flush(surface.get());
  cairo_status_t written = CAIRO_STATUS_SUCCESS;
  std::string png = gathered([&](const ByteSink &sink) {
    written =
        cairo_surface_write_to_png_stream(surface.get(), passTo, const_cast<ByteSink *>(&sink));
  });
  if (auto error = drawingError(written)) {
    return *error;
  }
  return png;
}

// Why the key's capsules cannot be printed (more than a page shows), or nothing.
std::optional<Error> keyProblem(const Solution &solution) {
  size_t places = 0;
  for (const Answer &answer : solution) {
    places += answer.places.size();
  }
  if (places <= kMostPrintedPlaces) {
    return std::nullopt;
  }
  return Error{"the answer key marks " + std::to_string(places) +
               " places, more than a printed page can show (" + std::to_string(kMostPrintedPlaces) +
               " at most)"};
}

// Why the pages of the puzzle (its sheet, or with `key` its answer key) cannot be printed as the
// options ask (printProblem), measured as they are laid out: a header that names more
// directions, or a longer title, leaves the grid less room.
std::optional<std::string> pageProblem(const Puzzle &puzzle, const Solution &solution, bool key,
                                       const RenderOptions &options) {
  if (std::optional<std::string> problem = optionsProblem(options)) {
    return problem;
  }
  const Frame frame = sheetFrame(paperOf(options));
  const Result<PageLayout> layout = measuredLayout(puzzle, solution, key, options, frame);
  if (!layout) {
    return layout.error().message;
  }
  const double smallestCell =
      options.largePrint ? kLargeSizes.smallestCell : kSmallestLetter / kLetterShare;
  if (layout->cell >= smallestCell - 1e-9) {
    return std::nullopt;
  }
  const auto most = [smallestCell](double length) {
    return std::to_string(static_cast<int>(length / smallestCell + 1e-9));
  };
  return "the grid of " + std::to_string(puzzle.grid.columns()) + " x " +
         std::to_string(puzzle.grid.rows()) + " cells is too large " +
         (options.largePrint ? "for large print on " : "to print on ") + options.paper +
         " (its letters would be smaller than " +
         std::to_string(std::lround(smallestCell * kLetterShare)) + " points; " + options.paper +
         " shows at most " + most(frame.width) + " x " + most(frame.bottom - layout->gridY) +
         " cells" + (options.largePrint ? " in large print)" : ")");
}

Result<std::string> printed(const Puzzle &puzzle, const Solution &solution, bool key,
                            PrintFormat format, const RenderOptions &options) {
  if (const std::optional<std::string> problem = pageProblem(puzzle, solution, key, options)) {
    return Error{*problem};
  }
  const Paper &paper = paperOf(options);
  if (const std::optional<Error> problem = key ? keyProblem(solution) : std::nullopt) {
    return *problem;
  }
  return format == PrintFormat::kPdf ? pdfOf(puzzle, solution, key, options, paper)
                                     : pngOf(puzzle, solution, key, options, paper);
}

// --- books -----------------------------------------------------------------------------------

constexpr double kGutter = 18; // the binding side's extra margin
constexpr double kFooter = 20; // room for the page number
constexpr double kBoxGap = 18; // between the keys of an answer page

// The printed part of a book's page: the gutter is on the binding side, the left of odd pages
// and the right of even ones (page 1 is a right-hand page); the other way round in a book
// bound on the right, as right-to-left books are.
Frame bookFrame(const Paper &paper, int number, bool boundOnRight = false) {
  const bool gutterOnLeft = (number % 2 == 1) != boundOnRight;
  const double left = kMargin + (gutterOnLeft ? kGutter : 0);
  return {left, kMargin, paper.width - 2 * kMargin - kGutter, paper.height - kMargin - kFooter};
}

// Keys to an answer page: six on the taller papers, four on the small trims.
size_t keysAPage(const Paper &paper) { return paper.height >= 780 ? 6 : 4; }

struct Book {
  cairo_t *cr;
  const Paper &paper;
  const RenderOptions &options;
  PageTexts texts;
  Lettering lettering;
  int page = 0; // pages finished

  // The printed part of the next page.
  Frame nextFrame() const { return bookFrame(paper, page + 1, lettering.rightToLeft); }
};

// Ends the current page: its number at the foot, unless it is the title page.
void finishPage(Book *book, bool numbered = true) {
  ++book->page;
  if (numbered) {
    const TextLayout number =
        shapedText(book->cr, std::to_string(book->page), {book->lettering, 10});
    const Extent extent = extentOf(number);
    setColour(book->cr, 0x000000);
    cairo_move_to(book->cr, (book->paper.width - extent.width) / 2,
                  book->paper.height - kMargin - extent.height);
    pango_cairo_show_layout(book->cr, number.get());
  }
  cairo_show_page(book->cr);
}

void drawTitlePage(Book *book, const std::string &title, size_t puzzles) {
  const Frame frame = book->nextFrame();
  const TextStyle big{book->lettering, 30, true};
  const std::string shown = fittedText(book->cr, title, "", big, frame.width, kTitleLines);
  const double height = extentOf(shapedText(book->cr, shown, big, frame.width)).height;
  const double y = (book->paper.height - height) / 2 - 40;
  drawText(book->cr, {shown, big, frame.left, y, frame.width});
  drawText(book->cr, {book->texts.plural("{count} word-search puzzle, with its answers",
                                         "{count} word-search puzzles, with their answers",
                                         static_cast<int>(puzzles)),
                      {book->lettering, 14},
                      frame.left,
                      y + height + 16,
                      frame.width});
  finishPage(book, false);
}

// The contents: a line per puzzle (its title and page), then the answers' page.
std::vector<std::pair<std::string, int>> contentsLines(const std::vector<BookPuzzle> &puzzles,
                                                       const std::vector<int> &pages,
                                                       int answersPage, const PageTexts &texts) {
  std::vector<std::pair<std::string, int>> lines;
  for (size_t k = 0; k < puzzles.size(); ++k) {
    lines.emplace_back(puzzles[k].title, pages[k]);
  }
  lines.emplace_back(texts.text("Answers"), answersPage);
  return lines;
}

constexpr double kContentsLine = 16;

size_t contentsLinesAPage(const Paper &paper) {
  const Frame frame = bookFrame(paper, 1);
  return static_cast<size_t>((frame.bottom - frame.top - 40) / kContentsLine);
}

// A line of the contents: the title from the line's start, its page number at its end (the
// right, or in a right-to-left book the left).
void drawContentsLine(Book *book, const std::pair<std::string, int> &line, const Frame &frame,
                      double y) {
  const TextStyle style{book->lettering, 11};
  const bool rightToLeft = book->lettering.rightToLeft;
  const double titleWidth = frame.width - 40;
  drawText(book->cr, {fittedText(book->cr, line.first, "", style, titleWidth, 1), style,
                      rightToLeft ? frame.left + 40 : frame.left, y, titleWidth});
  const std::string number = std::to_string(line.second);
  const double width = extentOf(shapedText(book->cr, number, style)).width;
  drawText(book->cr,
           {number, style, rightToLeft ? frame.left : frame.left + frame.width - width, y, 0});
}

void drawContents(Book *book, const std::vector<std::pair<std::string, int>> &lines) {
  const size_t perPage = contentsLinesAPage(book->paper);
  for (size_t first = 0; first < lines.size(); first += perPage) {
    const Frame frame = book->nextFrame();
    drawText(book->cr, {book->texts.text("Contents"),
                        {book->lettering, 20, true},
                        frame.left,
                        frame.top,
                        frame.width});
    for (size_t k = first; k < std::min(lines.size(), first + perPage); ++k) {
      drawContentsLine(book, lines[k], frame,
                       frame.top + 40 + static_cast<double>(k - first) * kContentsLine);
    }
    finishPage(book);
  }
}

// One key in a box of the answer page: its label, then the grid with its capsules.
void drawKeyBox(Book *book, const BookPuzzle &entry, int page, double x, double y, double width,
                double height) {
  const TextStyle label{book->lettering, 10};
  const std::string pageNumber = std::to_string(page);
  const std::string tail =
      entry.seed ? book->texts.text(", page {page}, seed {seed}",
                                    {{"page", pageNumber}, {"seed", std::to_string(*entry.seed)}})
                 : book->texts.text(", page {page}", {{"page", pageNumber}});
  const std::string text = fittedText(book->cr, entry.title, tail, label, width, 2);
  const double labelHeight = extentOf(shapedText(book->cr, text, label, width)).height + 4;
  drawText(book->cr, {text, label, x, y, width});
  const Grid &grid = entry.puzzle.grid;
  PageLayout box{&book->paper, {}, 0, y + labelHeight, 0};
  box.cell = cellToFit(grid, width, height - labelHeight);
  box.gridX = x + (width - box.cell * grid.columns()) / 2;
  drawKey(book->cr, box, entry.puzzle, entry.solution, book->options);
}

void drawAnswers(Book *book, const std::vector<BookPuzzle> &puzzles,
                 const std::vector<int> &pages) {
  const size_t perPage = keysAPage(book->paper);
  const size_t rows = perPage / 2;
  for (size_t first = 0; first < puzzles.size(); first += perPage) {
    const Frame frame = book->nextFrame();
    drawText(book->cr, {book->texts.text("Answers"),
                        {book->lettering, 20, true},
                        frame.left,
                        frame.top,
                        frame.width});
    const double top = frame.top + 36;
    const double boxWidth = (frame.width - kBoxGap) / 2;
    const double boxHeight =
        (frame.bottom - top - kBoxGap * static_cast<double>(rows - 1)) / static_cast<double>(rows);
    for (size_t k = first; k < std::min(puzzles.size(), first + perPage); ++k) {
      const size_t slot = k - first;
      const size_t row = slot / 2; // (two keys a row, the first on the side lines start from)
      const size_t column = book->lettering.rightToLeft ? 1 - slot % 2 : slot % 2;
      drawKeyBox(book, puzzles[k], pages[k],
                 frame.left + static_cast<double>(column) * (boxWidth + kBoxGap),
                 top + static_cast<double>(row) * (boxHeight + kBoxGap), boxWidth, boxHeight);
    }
    finishPage(book);
  }
}

// How a puzzle of a book is drawn: under its title, in its own language if it has one.
RenderOptions puzzleOptions(const RenderOptions &book, const BookPuzzle &entry) {
  RenderOptions options = book;
  options.title = entry.title;
  options.language = entry.language.empty() ? book.language : entry.language;
  return options;
}

// Lays out each puzzle's pages from page `first` on; returns the page each starts on.
std::vector<int> puzzlePages(Book *book, const std::vector<BookPuzzle> &puzzles, int first,
                             std::vector<PageLayout> *layouts) {
  std::vector<int> starts;
  int page = first;
  for (const BookPuzzle &entry : puzzles) {
    starts.push_back(page);
    layouts->push_back(layOut(book->cr, entry.puzzle, entry.solution, false,
                              puzzleOptions(book->options, entry),
                              bookFrame(book->paper, page, book->lettering.rightToLeft)));
    page += static_cast<int>(layouts->back().pages.size());
  }
  return starts;
}

int pagesOf(size_t items, size_t perPage) {
  return static_cast<int>((items + perPage - 1) / perPage);
}

void drawBook(Book *book, const std::string &title, const std::vector<BookPuzzle> &puzzles) {
  const int titlePages = title.empty() ? 0 : 1;
  const int contentsPages = pagesOf(puzzles.size() + 1, contentsLinesAPage(book->paper));
  std::vector<PageLayout> layouts;
  const std::vector<int> starts =
      puzzlePages(book, puzzles, titlePages + contentsPages + 1, &layouts);
  const int answersPage = starts.empty()
                              ? titlePages + contentsPages + 1
                              : starts.back() + static_cast<int>(layouts.back().pages.size());
  if (!title.empty()) {
    drawTitlePage(book, title, puzzles.size());
  }
  drawContents(book, contentsLines(puzzles, starts, answersPage, book->texts));
  for (size_t k = 0; k < puzzles.size(); ++k) {
    for (size_t page = 0; page < layouts[k].pages.size(); ++page) {
      drawPage(book->cr, layouts[k], page, puzzles[k].puzzle, puzzles[k].solution, false,
               puzzleOptions(book->options, puzzles[k]));
      finishPage(book);
    }
  }
  drawAnswers(book, puzzles, starts);
}

} // namespace

std::span<const Paper> papers() { return kPapers; }

const Paper *paperNamed(std::string_view name) {
  const auto *paper = std::find_if(std::begin(kPapers), std::end(kPapers),
                                   [name](const Paper &p) { return p.name == name; });
  return paper == std::end(kPapers) ? nullptr : paper;
}

Result<std::string> printedSheet(const Puzzle &puzzle, const Solution &solution, PrintFormat format,
                                 const RenderOptions &options) {
  return printed(puzzle, solution, false, format, options);
}

Result<std::string> printedKey(const Puzzle &puzzle, const Solution &solution, PrintFormat format,
                               const RenderOptions &options) {
  return printed(puzzle, solution, true, format, options);
}

Result<bool> printBook(const std::string &title, const std::vector<BookPuzzle> &puzzles,
                       const RenderOptions &options, const ByteSink &sink) {
  if (const std::optional<std::string> problem = optionsProblem(options)) {
    return Error{*problem};
  }
  const Paper &paper = paperOf(options);
  for (const BookPuzzle &entry : puzzles) {
    if (const std::optional<std::string> problem =
            printProblem(entry.puzzle, puzzleOptions(options, entry))) {
      return Error{entry.title + ": " + *problem};
    }
    if (const std::optional<Error> problem = keyProblem(entry.solution)) {
      return Error{entry.title + ": " + problem->message};
    }
  }
  const PageTexts texts = pageTextsOrEnglish(options.language);
  const std::string pdfTitle = title.empty() ? texts.text("Word search puzzles") : title;
  return writePdf(paper, pdfTitle, sink, [&](cairo_t *cr) {
    Book book{cr, paper, options, texts, letteringOf(options)};
    drawBook(&book, title, puzzles);
  });
}

Result<std::string> printedBook(const std::string &title, const std::vector<BookPuzzle> &puzzles,
                                const RenderOptions &options) {
  return gatheredOrError(
      [&](const ByteSink &sink) { return printBook(title, puzzles, options, sink); });
}

bool isInstalledFont(std::string_view family) {
  PangoFontFamily **families = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
  const std::span<PangoFontFamily *> all(families, static_cast<size_t>(count));
  const bool found = std::any_of(all.begin(), all.end(), [family](PangoFontFamily *installed) {
    return g_ascii_strcasecmp(pango_font_family_get_name(installed), std::string(family).c_str()) ==
           0;
  });
  g_free(families);
  return found;
}

std::optional<std::string> printProblem(const Puzzle &puzzle, const RenderOptions &options) {
  return pageProblem(puzzle, {}, false, options);
}

} // namespace labkit::wordsearch
