// The solver's results as JSON.
#include "json.h"

#include "markup_text.h"

#include <unordered_set>

namespace labkit::wordsearch {

std::string jsonString(const std::string &text) {
  std::string json = "\"";
  // This iterates over the repaired text, so the bytes of multibyte characters (0x80 and above)
  // pass through unchanged in the default case.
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

void writeGridJson(const Grid &grid, PieceWriter &out) {
  out << "[";
  for (int r = 0; r < grid.rows(); ++r) {
    // Each row goes on its own line, indented two spaces.
    out << (r == 0 ? "\n  [" : ",\n  [");
    for (int c = 0; c < grid.columns(); ++c) {
      out << (c == 0 ? "" : ", ")
          << (grid.code({r, c}) == Grid::kEmpty ? "null" : jsonString(grid.letter({r, c})));
    }
    out << "]";
  }
  out << "\n]";
}

std::string gridJson(const Grid &grid) {
  return writtenText([&grid](PieceWriter &out) { writeGridJson(grid, out); });
}

namespace {

std::string occurrence(const Place &place) {
  return "{\"row\": " + std::to_string(place.row + 1) +
         ", \"column\": " + std::to_string(place.column + 1) + ", \"direction\": \"" +
         std::string(nameOf(place.direction)) + "\"}";
}

// [{"row": R, ...}, ...]
void writeOccurrences(const Places &places, PieceWriter &out) {
  out << "[";
  for (size_t i = 0; i < places.size(); ++i) {
    out << (i == 0 ? "" : ", ") << occurrence(places[i]);
  }
  out << "]";
}

// ["word", ...]
std::string wordsJson(const WordList &words) {
  std::string json = "[";
  for (size_t k = 0; k < words.size(); ++k) {
    json += (k == 0 ? "" : ", ") + jsonString(words[k].text);
  }
  return json + "]";
}

// A list of answers, each with what entry(answer) gives it.
template <typename Entry>
void writeAnswersJson(const Solution &answers, Entry entry, PieceWriter &out) {
  out << "[";
  for (size_t k = 0; k < answers.size(); ++k) {
    // entry's text goes straight after the word, so it must begin with ", " (or be empty), as
    // every entry passed in this file does.
    out << (k == 0 ? "\n" : ",\n") << "  {\"word\": " << jsonString(answers[k].word.text)
        << entry(answers[k]) << ", \"occurrences\": ";
    writeOccurrences(answers[k].places, out);
    out << "}";
  }
  // An empty list is written as [].
  out << (answers.empty() ? "]" : "\n]");
}

} // namespace

void writeResultsJson(const Puzzle &puzzle, const Solution &solution, PieceWriter &out) {
  const Grid &grid = puzzle.grid;
  out << "{";
  // "side" is written only for a square grid; "rows" and "columns" are always written.
  if (grid.rows() == grid.columns()) {
    out << "\"side\": " << std::to_string(grid.rows()) << ", ";
  }
  out << "\"rows\": " << std::to_string(grid.rows())
      << ", \"columns\": " << std::to_string(grid.columns()) << ", \"grid\": ";
  writeGridJson(grid, out);
  out << ", \"words\": ";
  writeAnswersJson(
      solution,
      [](const Answer &answer) {
        // Letters are counted on the well-formed text, so the count matches the word jsonString
        // writes.
        return ", \"letters\": " +
               std::to_string(wordLetters(wellFormedUtf8(answer.word.text)).size());
      },
      out);
  out << "}\n";
}

std::string ipuzDocument(const Puzzle &puzzle, const Solution &solution) {
  const Grid &grid = puzzle.grid;
  std::string json = "{\"version\": \"http://ipuz.org/v2\", \"kind\": "
                     "[\"http://ipuz.org/wordsearch#1\"], \"title\": \"Word search\", "
                     "\"dimensions\": {\"width\": " +
                     std::to_string(grid.columns()) +
                     ", \"height\": " + std::to_string(grid.rows()) +
                     "},\n\"puzzle\": " + gridJson(grid) + ",\n\"solution\": {";
  // The separator keeps the first key free of a leading comma.
  const char *separator = "\n";
  std::unordered_set<std::string> keys; // (a word listed twice is one key)
  for (const Answer &answer : solution) {
    const std::string key = jsonString(answer.word.text);
    // Unfound words are skipped, and a word listed twice gives one key; keys are compared after
    // escaping.
    if (answer.places.empty() || !keys.insert(key).second) {
      continue;
    }
    json += separator + key + ": [";
    const auto length = static_cast<int>(wordLetters(wellFormedUtf8(answer.word.text)).size());
    for (int i = 0; i < length; ++i) {
      // Only the first occurrence's cells are used, written [column, row] from 1: a cell at row 2,
      // column 0 gives [1, 3].
      const Cell cell = answer.places.front().letter(i);
      json += (i == 0 ? "[" : ", [") + std::to_string(cell.column + 1) + ", " +
              std::to_string(cell.row + 1) + "]";
    }
    json += "]";
    separator = ",\n";
  }
  // The closing braces close "solution" and then the document.
  return json + "\n}}\n";
}

std::string auditJson(const Audit &audit) {
  const auto count = [](const Answer &answer) {
    // Each audited word carries the count from timesRead.
    return ", \"count\": " + std::to_string(timesRead(answer));
  };
  // Avoided words carry no extra field.
  const auto nothing = [](const Answer &) { return std::string(); };
  return writtenText([&](PieceWriter &out) {
    out << "{\"passes\": " << (passes(audit) ? "true" : "false") << ", \"words\": ";
    writeAnswersJson(audit.words, count, out);
    out << ", \"avoided\": ";
    writeAnswersJson(audit.avoided, nothing, out);
    out << ", \"allowed\": " << wordsJson(audit.allowed)
        << ", \"leftover\": " << jsonString(audit.leftover) << "}\n";
  });
}

} // namespace labkit::wordsearch
