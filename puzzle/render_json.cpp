// The solver's results as JSON.
#include "render_json.h"

#include "markup_text.h"

namespace {

// Runs the text through printableUtf8, then puts a backslash before each '"' and '\' so the word
// stays a single JSON string.
std::string jsonString(const std::string &text) {
  std::string json = "\"";
  for (char c : printableUtf8(text)) {
    if (c == '"' || c == '\\') {
      json += '\\';
    }
    json += c;
  }
  return json + "\"";
}

// Places are held from 0 and written from 1, so a place at row 0, col 4 becomes "row": 1,
// "column": 5.
std::string occurrence(const Found &place) {
  return "{\"row\": " + std::to_string(place.row + 1) +
         ", \"column\": " + std::to_string(place.col + 1) + ", \"direction\": \"" +
         directionName(place.dir) + "\"}";
}

} // namespace

// The first word follows "[" on a new line and each later one ",\n". places[k] is read for each
// word index k, so places needs an entry for every word.
std::string resultsJson(const Puzzle &puzzle, const WordPlaces &places) {
  std::string json = "{\"side\": " + std::to_string(puzzle.rows.size()) + ", \"words\": [";
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    json += std::string(k == 0 ? "\n" : ",\n") + "  {\"word\": " + jsonString(puzzle.words[k]) +
            ", \"occurrences\": [";
    for (size_t i = 0; i < places[k].size(); ++i) {
      json += (i == 0 ? "" : ", ") + occurrence(places[k][i]);
    }
    json += "]}";
  }
  return json + "\n]}\n";
}
