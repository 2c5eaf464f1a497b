// The play page: the built-in page with the puzzle's data put in.
#include "play.h"

#include "json.h"
#include "markup_text.h"

#include <algorithm>
#include <stdexcept>

namespace labkit::embedded {
extern const char kPlayHtml[];
extern const char kPlayCss[];
extern const char kPlayJs[];
} // namespace labkit::embedded

namespace labkit::wordsearch {

namespace {

// FNV-1a over the grid and the words: it names the puzzle, under which the page keeps the
// player's progress, and salts the hashes of its answers.
uint32_t puzzleSalt(const Puzzle &puzzle) {
  uint32_t hash = 2166136261U;
  const auto add = [&hash](const std::string &text) {
    for (const char c : text + "\n") {
      hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
  };
  for (int row = 0; row < puzzle.grid.rows(); ++row) {
    add(puzzle.grid.rowText(row));
  }
  for (const Word &word : puzzle.words) {
    add(word.text);
  }
  return hash;
}

// The smallest named set of directions that holds every direction a word reads in: the
// directions a selection may take.
const DirectionSet &directionsUsed(const Solution &solution) {
  const auto holdsAll = [&solution](const DirectionSet &set) {
    return std::all_of(solution.begin(), solution.end(), [&set](const Answer &answer) {
      return std::all_of(answer.places.begin(), answer.places.end(), [&set](const Place &place) {
        return std::find(set.directions.begin(), set.directions.end(), place.direction) !=
               set.directions.end();
      });
    });
  };
  const DirectionSet *smallest = &directionSets().front();
  for (const DirectionSet &set : directionSets()) {
    if (holdsAll(set) && set.directions.size() < smallest->directions.size()) {
      smallest = &set;
    }
  }
  return *smallest;
}

// [[rows, columns], ...]: a step in each direction.
std::string directionsJson(const DirectionSet &set) {
  std::string json = "[";
  for (const Direction direction : set.directions) {
    const Step step = stepOf(direction);
    json += (json.size() == 1 ? "[" : ", [") + std::to_string(step.rows) + ", " +
            std::to_string(step.columns) + "]";
  }
  return json + "]";
}

// [hash, ...]: the hash of each place where the answer's word reads.
std::string keysJson(const Grid &grid, const Answer &answer, uint32_t salt) {
  const auto length = static_cast<int>(wordLetters(wellFormedUtf8(answer.word.text)).size());
  const auto number = [&grid](Cell cell) {
    return static_cast<uint32_t>(cell.row * grid.columns() + cell.column);
  };
  std::string json = "[";
  for (const Place &place : answer.places) {
    json +=
        (json.size() == 1 ? "" : ", ") +
        std::to_string(selectionKey(salt, number(place.start()), number(place.letter(length - 1))));
  }
  return json + "]";
}

// [{"text": "...", "keys": [...]}, ...]: each word that reads somewhere.
std::string wordsJson(const Puzzle &puzzle, const Solution &solution, uint32_t salt) {
  std::string json = "[";
  for (const Answer &answer : solution) {
    if (!answer.places.empty()) {
      json += std::string(json.size() == 1 ? "\n" : ",\n") +
              "{\"text\": " + jsonString(answer.word.text) +
              ", \"keys\": " + keysJson(puzzle.grid, answer, salt) + "}";
    }
  }
  return json + "]";
}

void replaceOnce(std::string *page, const std::string &marker, const std::string &with) {
  const size_t at = page->find(marker);
  if (at == std::string::npos) {
    throw std::logic_error("the built-in play page lacks " + marker);
  }
  page->replace(at, marker.size(), with);
}

} // namespace

uint64_t selectionKey(uint32_t salt, uint32_t first, uint32_t last) {
  uint32_t h1 = 0xdeadbeefU ^ salt;
  uint32_t h2 = 0x41c6ce57U ^ salt;
  for (const uint32_t value : {std::min(first, last), std::max(first, last)}) {
    h1 = (h1 ^ value) * 2654435761U;
    h2 = (h2 ^ value) * 1597334677U;
  }
  h1 = ((h1 ^ (h1 >> 16)) * 2246822507U) ^ ((h2 ^ (h2 >> 13)) * 3266489909U);
  h2 = ((h2 ^ (h2 >> 16)) * 2246822507U) ^ ((h1 ^ (h1 >> 13)) * 3266489909U);
  return (uint64_t{h2 & 0x1FFFFFU} << 32) | h1;
}

std::string playPage(const Puzzle &puzzle, const Solution &solution) {
  const uint32_t salt = puzzleSalt(puzzle);
  const std::string data = "{\"id\": \"" + std::to_string(salt) +
                           "\", \"salt\": " + std::to_string(salt) +
                           ", \"directions\": " + directionsJson(directionsUsed(solution)) +
                           ",\n\"grid\": " + gridJson(puzzle.grid) +
                           ",\n\"words\": " + wordsJson(puzzle, solution, salt) + "}";
  std::string page = embedded::kPlayHtml;
  replaceOnce(&page, "<link rel=\"stylesheet\" href=\"play.css\" />",
              std::string("<style>\n") + embedded::kPlayCss + "</style>");
  // (The data cannot end its element early: it holds no '<', as letters never are one.)
  replaceOnce(&page, "<script type=\"application/json\" id=\"puzzle-data\"></script>",
              "<script type=\"application/json\" id=\"puzzle-data\">" + data + "</script>");
  replaceOnce(&page, "<script src=\"play.js\"></script>",
              std::string("<script>\n") + embedded::kPlayJs + "</script>");
  return page;
}

} // namespace labkit::wordsearch
