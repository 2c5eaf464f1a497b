// Plain-text output of puzzles and their solutions.
#include "text.h"

#include "model_internal.h"

#include <algorithm>
#include <cstdio>

namespace labkit::wordsearch {

namespace {

// "row 1, column 2, right; row 3, column 3, up-left".
void writePlaces(const Places &places, PieceWriter &out) {
  for (size_t k = 0; k < places.size(); ++k) {
    const Place place = places[k];
    out << (k == 0 ? "" : "; ") << "row " << std::to_string(place.row + 1) << ", column "
        << std::to_string(place.column + 1) << ", " << nameOf(place.direction);
  }
}

std::string placesText(const Places &places) {
  return writtenText([&places](PieceWriter &out) { writePlaces(places, out); });
}

// "word: row 1, column 2, right; row 3, column 3, up-left" or "word: not found".
void writeAnswerLine(const Answer &answer, PieceWriter &out) {
  out << answer.word.text << ": ";
  if (answer.places.empty()) {
    const std::string stray = firstNonLetter(wordLetters(answer.word.text));
    out << "not found" << (stray.empty() ? "" : " (" + stray + " is not a letter)") << "\n";
    return;
  }
  writePlaces(answer.places, out);
  out << "\n";
}

// "word: once: ...", "word: missing" or "word: 3 times: ...".
std::string auditLine(const Answer &answer) {
  if (answer.places.empty()) {
    return answer.word.text + ": missing\n";
  }
  const std::string count =
      occursOnce(answer) ? "once" : std::to_string(timesRead(answer)) + " times";
  return answer.word.text + ": " + count + ": " + placesText(answer.places) + "\n";
}

// "1 word missing, 2 words repeated, 1 avoided word spelled", or "" when all is well.
std::string faults(const Audit &audit) {
  size_t missing = 0, repeated = 0;
  for (const Answer &answer : audit.words) {
    missing += answer.places.empty() ? 1 : 0;
    repeated += !answer.places.empty() && !occursOnce(answer) ? 1 : 0;
  }
  std::string text;
  const auto add = [&text](size_t count, const std::string &what, const std::string &after) {
    if (count > 0) {
      text += (text.empty() ? "" : ", ") + counted(count, what) + after;
    }
  };
  add(missing, "missing word", "");
  add(repeated, "repeated word", "");
  add(audit.avoided.size(), "avoided word", " spelled");
  return text;
}

// The columns each cell of the grid takes in a terminal: two when a letter is wide (East
// Asian), so that the columns line up.
int cellWidth(const Grid &grid) {
  const auto &letters = grid.alphabet();
  return std::any_of(letters.begin(), letters.end(),
                     [](const std::string &letter) { return displayWidth(letter) == 2; })
             ? 2
             : 1;
}

// A cell's text padded to the cell width; right-to-left letters are followed by a
// left-to-right mark, so that a terminal keeps the cells in the grid's order.
std::string paddedCell(const std::string &text, int width) {
  std::string cell = text;
  const bool rightToLeft = !text.empty() && readsRightToLeft(text);
  cell += rightToLeft ? "\u200E" : "";
  cell.append(static_cast<size_t>(width - displayWidth(text)), ' ');
  return cell;
}

} // namespace

void writeSolutionText(const Puzzle &puzzle, const Solution &solution, bool highlight,
                       PieceWriter &out) {
  for (const Answer &answer : solution) {
    if (highlight) {
      out << terminalText(
          writtenText([&answer](PieceWriter &line) { writeAnswerLine(answer, line); }));
    } else {
      writeAnswerLine(answer, out);
    }
  }
  out << "\n";
  const Grid &grid = puzzle.grid;
  const std::vector<bool> covered = coveredCells(grid, solution);
  const int width = cellWidth(grid);
  const std::string dot = paddedCell(".", width);
  // Each letter as a cell shows it: found, and not found.
  std::vector<std::string> found, notFound;
  for (const std::string &letter : grid.alphabet()) {
    const std::string shown = letter.empty() ? dot : paddedCell(letter, width);
    found.push_back(highlight ? "\033[1;32m" + shown + "\033[0m" : shown);
    notFound.push_back(highlight ? shown : dot);
  }
  for (int r = 0, k = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c, ++k) {
      const Grid::Code code = grid.code({r, c});
      out << (covered[static_cast<size_t>(k)] ? found[code] : notFound[code]);
    }
    out << "\n";
  }
}

std::string terminalText(std::string_view text) {
  const auto escaped = [](const char *form, unsigned char code) {
    char shown[8];
    std::snprintf(shown, sizeof shown, form, code);
    return std::string(shown);
  };
  std::string shown;
  shown.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    // (A C1 character is 0xC2 and a byte from 0x80 to 0x9F in UTF-8.)
    const bool c1 = byte == 0xC2 && k + 1 < text.size() &&
                    (static_cast<unsigned char>(text[k + 1]) & 0xE0) == 0x80;
    if (byte == '\033') {
      shown += "\\e";
    } else if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F) {
      shown += escaped("\\x%02x", byte);
    } else if (c1) {
      shown += escaped("\\u00%02x", static_cast<unsigned char>(text[++k]));
    } else {
      shown += text[k];
    }
  }
  return shown;
}

std::string auditText(const Audit &audit) {
  std::string text;
  for (const Answer &answer : audit.words) {
    text += auditLine(answer);
  }
  for (const Answer &answer : audit.avoided) {
    text += "avoided: " + answer.word.text + ": " + placesText(answer.places) + "\n";
  }
  for (const Word &word : audit.allowed) {
    text += "avoided but listed: " + word.text + "\n";
  }
  text += "leftover letters: " + audit.leftover + "\n";
  const std::string wrong = faults(audit);
  return text + (wrong.empty() ? "every word once, nothing avoided spelled" : wrong) + "\n";
}

std::string puzzleText(const Puzzle &puzzle) {
  std::string text;
  // A letter a byte is the usual size: reserving it keeps a large grid from being copied as
  // the text grows.
  size_t size =
      static_cast<size_t>(puzzle.grid.rows()) * static_cast<size_t>(puzzle.grid.columns() + 1) + 1;
  for (const Word &word : puzzle.words) {
    size += word.text.size() + 1;
  }
  text.reserve(size);
  for (int r = 0; r < puzzle.grid.rows(); ++r) {
    text += puzzle.grid.rowText(r);
    text += '\n';
  }
  text += '\n';
  for (const Word &word : puzzle.words) {
    text += word.text + (word.clue.empty() ? "" : "\t" + word.clue) + "\n";
  }
  return text;
}

} // namespace labkit::wordsearch
