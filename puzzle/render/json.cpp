// The solver's results as JSON.
#include "json.h"

#include "markup_text.h"

namespace labkit::wordsearch {

namespace {

// A JSON string: control characters escaped, the rest as well-formed UTF-8.
std::string jsonString(const std::string &text) {
  std::string json = "\"";
  for (char c : wellFormedUtf8(text)) {
    switch (c) {
    case '"':
      json += "\\\"";
      break;
    case '\\':
      json += "\\\\";
      break;
    case '\t':
      json += "\\t";
      break;
    case '\n':
      json += "\\n";
      break;
    case '\r':
      json += "\\r";
      break;
    default:
      if (static_cast<unsigned char>(c) < 0x20) {
        const char digits[] = "0123456789abcdef";
        json += std::string("\\u00") + digits[(c >> 4) & 15] + digits[c & 15];
      } else {
        json += c;
      }
    }
  }
  return json + "\"";
}

std::string occurrence(const Place &place) {
  return "{\"row\": " + std::to_string(place.row + 1) +
         ", \"column\": " + std::to_string(place.column + 1) + ", \"direction\": \"" +
         std::string(nameOf(place.direction)) + "\"}";
}

// The grid's rows, each a list of its cells' letters, null for a hole.
std::string gridJson(const Grid &grid) {
  std::string json = "[";
  for (int r = 0; r < grid.rows(); ++r) {
    json += r == 0 ? "\n  [" : ",\n  [";
    for (int c = 0; c < grid.columns(); ++c) {
      json += c == 0 ? "" : ", ";
      json += grid.code({r, c}) == Grid::kEmpty ? "null" : jsonString(grid.letter({r, c}));
    }
    json += "]";
  }
  return json + "\n]";
}

} // namespace

std::string resultsJson(const Puzzle &puzzle, const Solution &solution) {
  const Grid &grid = puzzle.grid;
  std::string json = "{";
  if (grid.rows() == grid.columns()) {
    json += "\"side\": " + std::to_string(grid.rows()) + ", ";
  }
  json += "\"rows\": " + std::to_string(grid.rows()) +
          ", \"columns\": " + std::to_string(grid.columns()) + ", \"grid\": " + gridJson(grid) +
          ", \"words\": [";
  for (size_t k = 0; k < solution.size(); ++k) {
    json += std::string(k == 0 ? "\n" : ",\n") +
            "  {\"word\": " + jsonString(solution[k].word.text) + ", \"letters\": " +
            std::to_string(wordLetters(wellFormedUtf8(solution[k].word.text)).size()) +
            ", \"occurrences\": [";
    for (size_t i = 0; i < solution[k].places.size(); ++i) {
      json += (i == 0 ? "" : ", ") + occurrence(solution[k].places[i]);
    }
    json += "]}";
  }
  return json + "\n]}\n";
}

} // namespace labkit::wordsearch
