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

} // namespace

std::string resultsJson(const Puzzle &puzzle, const Solution &solution) {
  std::string json = "{\"side\": " + std::to_string(puzzle.grid.rows()) + ", \"words\": [";
  for (size_t k = 0; k < solution.size(); ++k) {
    json += std::string(k == 0 ? "\n" : ",\n") +
            "  {\"word\": " + jsonString(solution[k].word.text) + ", \"occurrences\": [";
    for (size_t i = 0; i < solution[k].places.size(); ++i) {
      json += (i == 0 ? "" : ", ") + occurrence(solution[k].places[i]);
    }
    json += "]}";
  }
  return json + "\n]}\n";
}

} // namespace labkit::wordsearch
