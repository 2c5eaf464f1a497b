// The built-in shapes of shaped grids, each a test of a point of the square [-1, 1] x [-1, 1]
// (y down), sampled at the centre of every cell.
#include "model_internal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>

namespace labkit::wordsearch {

namespace {

bool inCircle(double x, double y) { return x * x + y * y <= 1.0; }

bool inDiamond(double x, double y) { return std::abs(x) + std::abs(y) <= 1.0; }

// Pointing up: the width grows from the top to the full base.
bool inTriangle(double x, double y) { return std::abs(x) <= (y + 1.0) / 2.0; }

// The heart curve (x^2 + y^2 - 1)^3 = x^2 y^3, scaled to fill the square, point down.
bool inHeart(double x, double y) {
  const double hx = 1.15 * x;
  const double hy = 0.2 - 1.1 * y;
  const double r = hx * hx + hy * hy - 1.0;
  return r * r * r - hx * hx * hy * hy * hy <= 0.0;
}

// A five-pointed star, a point up: inside the polygon of its ten corners.
bool inStar(double x, double y) {
  constexpr int kCorners = 10;
  constexpr double kInner = 0.6;
  std::array<double, kCorners> cx{}, cy{};
  for (int k = 0; k < kCorners; ++k) {
    const double radius = k % 2 == 0 ? 1.1 : kInner;
    const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
    cx[static_cast<size_t>(k)] = radius * std::cos(angle);
    cy[static_cast<size_t>(k)] = 0.08 + radius * std::sin(angle);
  }
  bool inside = false; // even-odd crossings of a ray to the right
  for (size_t k = 0, j = kCorners - 1; k < kCorners; j = k++) {
    if ((cy[k] > y) != (cy[j] > y) && x < (cx[j] - cx[k]) * (y - cy[k]) / (cy[j] - cy[k]) + cx[k]) {
      inside = !inside;
    }
  }
  return inside;
}

struct Shape {
  std::string_view name;
  bool (*contains)(double x, double y);
};

constexpr Shape kShapes[] = {{"circle", inCircle},
                             {"diamond", inDiamond},
                             {"heart", inHeart},
                             {"star", inStar},
                             {"triangle", inTriangle}};

} // namespace

std::span<const std::string_view> shapeNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Shape &shape : kShapes) {
      all.push_back(shape.name);
    }
    return all;
  }();
  return names;
}

std::optional<Mask> shapeMask(std::string_view name, Size size) {
  const auto *shape = std::find_if(std::begin(kShapes), std::end(kShapes),
                                   [&](const Shape &s) { return s.name == name; });
  if (shape == std::end(kShapes)) {
    return std::nullopt;
  }
  Mask mask(static_cast<size_t>(size.rows), std::vector<bool>(static_cast<size_t>(size.columns)));
  for (int r = 0; r < size.rows; ++r) {
    for (int c = 0; c < size.columns; ++c) {
      const double x = (2.0 * c + 1.0) / size.columns - 1.0;
      const double y = (2.0 * r + 1.0) / size.rows - 1.0;
      mask[static_cast<size_t>(r)][static_cast<size_t>(c)] = shape->contains(x, y);
    }
  }
  return mask;
}

std::size_t cellCount(const Mask &mask) {
  std::size_t cells = 0;
  for (const std::vector<bool> &row : mask) {
    cells += static_cast<std::size_t>(std::count(row.begin(), row.end(), true));
  }
  return cells;
}

namespace {

// The header numbers and pixels of a PBM picture, read in turn, comments skipped.
class PbmReader {
public:
  explicit PbmReader(std::string_view text) : text_(text) {}

  std::optional<int> number() {
    skipSpace();
    int value = 0;
    const size_t begin = at_;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) != 0 &&
           value <= kMaxSide) {
      value = value * 10 + (text_[at_++] - '0');
    }
    return at_ > begin && value <= kMaxSide ? std::optional<int>(value) : std::nullopt;
  }

  // The next pixel of a plain (P1) picture: true for black.
  std::optional<bool> plainPixel() {
    skipSpace();
    if (at_ >= text_.size() || (text_[at_] != '0' && text_[at_] != '1')) {
      return std::nullopt;
    }
    return text_[at_++] == '1';
  }

  // The pixels of a raw (P4) picture after the one white-space byte that ends the header:
  // rows of whole bytes, the first pixel in the highest bit.
  std::optional<Mask> rawPixels(Size size) {
    const auto rowBytes = static_cast<size_t>((size.columns + 7) / 8);
    if (at_ >= text_.size() || text_.size() - at_ - 1 < rowBytes * static_cast<size_t>(size.rows)) {
      return std::nullopt;
    }
    const std::string_view bytes = text_.substr(at_ + 1);
    Mask mask(static_cast<size_t>(size.rows), std::vector<bool>(static_cast<size_t>(size.columns)));
    for (size_t r = 0; r < mask.size(); ++r) {
      for (size_t c = 0; c < mask[r].size(); ++c) {
        const auto byte = static_cast<unsigned char>(bytes[r * rowBytes + c / 8]);
        mask[r][c] = ((byte >> (7 - c % 8)) & 1) != 0;
      }
    }
    return mask;
  }

private:
  void skipSpace() {
    while (at_ < text_.size() &&
           (std::isspace(static_cast<unsigned char>(text_[at_])) != 0 || text_[at_] == '#')) {
      if (text_[at_] == '#') {
        at_ = std::min(text_.find('\n', at_), text_.size());
      } else {
        ++at_;
      }
    }
  }

  std::string_view text_;
  size_t at_ = 2; // after the magic number
};

Result<Mask> pbmMask(std::string_view text, const std::string &name) {
  PbmReader pbm(text);
  const std::optional<int> columns = pbm.number();
  const std::optional<int> rows = pbm.number();
  const Error bad{name + ": not a PBM picture of at most " + std::to_string(kMaxSide) + "x" +
                  std::to_string(kMaxSide) + " pixels"};
  if (!columns || !rows || *columns == 0 || *rows == 0) {
    return bad;
  }
  if (text[1] == '4') {
    std::optional<Mask> mask = pbm.rawPixels({*rows, *columns});
    return mask ? Result<Mask>(std::move(*mask)) : bad;
  }
  Mask mask(static_cast<size_t>(*rows), std::vector<bool>(static_cast<size_t>(*columns)));
  for (auto &row : mask) {
    for (size_t c = 0; c < row.size(); ++c) {
      const std::optional<bool> pixel = pbm.plainPixel();
      if (!pixel) {
        return bad;
      }
      row[c] = *pixel;
    }
  }
  return mask;
}

// Rows of '#' (a cell) and '.' (a hole), all as long; blank lines at the end are left out.
Result<Mask> textMask(std::string_view text, const std::string &name) {
  Mask mask;
  long line = 0;
  for (size_t begin = 0; begin < text.size(); ++line) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    std::string_view row = text.substr(begin, end - begin);
    begin = end + 1;
    if (!row.empty() && row.back() == '\r') {
      row.remove_suffix(1);
    }
    if (row.empty()) {
      continue;
    }
    const std::string where = name + ":" + std::to_string(line + 1) + ": ";
    if (const size_t stray = row.find_first_not_of("#."); stray != std::string_view::npos) {
      return Error{where + "'" + std::string(1, row[stray]) + "' in a mask is neither '#' nor '.'"};
    }
    if (!mask.empty() && row.size() != mask[0].size()) {
      return Error{where + "mask row has " + counted(row.size(), "cell") + ", expected " +
                   std::to_string(mask[0].size())};
    }
    if (row.size() > static_cast<size_t>(kMaxSide) ||
        mask.size() == static_cast<size_t>(kMaxSide)) {
      return Error{where + "masks of more than " + std::to_string(kMaxSide) +
                   " rows or columns are not supported"};
    }
    std::vector<bool> cells;
    for (char c : row) {
      cells.push_back(c == '#');
    }
    mask.push_back(std::move(cells));
  }
  return mask;
}

// The most bytes a mask file may have: rows of kMaxSide cells and a line end, or a plain
// picture of as many pixels with a space after each, and room for a header.
constexpr size_t kMaxMaskBytes = 2 * (static_cast<size_t>(kMaxSide) + 1) * kMaxSide + 4096;

// The whole of a mask file, or the reason it cannot be read.
Result<std::string> maskFileText(const std::string &path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"),
                                                              std::fclose);
  if (!file) {
    return Error{path + ": " + std::strerror(errno)};
  }
  std::string text;
  char block[1 << 16];
  errno = 0;
  for (size_t got = 0; (got = std::fread(block, 1, sizeof block, file.get())) > 0;) {
    text.append(block, got);
    if (text.size() > kMaxMaskBytes) {
      return Error{path + ": more than " + std::to_string(kMaxMaskBytes) +
                   " bytes, larger than any mask of " + std::to_string(kMaxSide) + " x " +
                   std::to_string(kMaxSide) + " cells"};
    }
  }
  if (std::ferror(file.get()) != 0) {
    return Error{path + ": " + std::strerror(errno != 0 ? errno : EIO)};
  }
  return text;
}

// A side's number, from 1 to kMaxSide, of nothing but digits.
std::optional<int> sideOfText(std::string_view text) {
  int side = 0;
  // (Digits alone: from_chars would take a sign.)
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos ||
      std::from_chars(text.data(), text.data() + text.size(), side).ec != std::errc() || side < 1 ||
      side > kMaxSide) {
    return std::nullopt;
  }
  return side;
}

} // namespace

Result<Mask> readMaskFile(const std::string &path) {
  const Result<std::string> text = maskFileText(path);
  if (!text) {
    return text.error();
  }
  return parseMask(*text, path);
}

std::optional<Size> parseSize(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<int> columns = sideOfText(text.substr(0, x));
  const std::optional<int> rows = sideOfText(text.substr(x + 1));
  if (!columns || !rows) {
    return std::nullopt;
  }
  return Size{*rows, *columns};
}

Result<Mask> parseMask(std::string_view text, const std::string &name) {
  if (text.starts_with("\xEF\xBB\xBF")) { // a byte order mark, as some editors save text
    text.remove_prefix(3);
  }
  const bool pbm = text.size() >= 2 && text[0] == 'P' && (text[1] == '1' || text[1] == '4');
  Result<Mask> mask = pbm ? pbmMask(text, name) : textMask(text, name);
  if (mask && cellCount(*mask) == 0) {
    return Error{name + ": the mask has no cells"};
  }
  return mask;
}

} // namespace labkit::wordsearch
