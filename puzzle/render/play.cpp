// The play page: the built-in page with the puzzle's data put in.
#include "play.h"

#include "i18n_internal.h"
#include "json.h"
#include "markup_text.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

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

// [{"text": "...", "clue": "...", "keys": [...]}, ...]: each word that reads somewhere, with
// its clue if it has one.
std::string wordsJson(const Puzzle &puzzle, const Solution &solution, uint32_t salt) {
  std::string json = "[";
  for (const Answer &answer : solution) {
    if (!answer.places.empty()) {
      json += std::string(json.size() == 1 ? "\n" : ",\n") +
              "{\"text\": " + jsonString(answer.word.text) +
              (answer.word.clue.empty() ? "" : ", \"clue\": " + jsonString(answer.word.clue)) +
              ", \"keys\": " + keysJson(puzzle.grid, answer, salt) + "}";
    }
  }
  return json + "]";
}

// {"forms": [...], "of": [...]}: the text for each count of words found, from none to all
// `total`, as a form (with {count} left for the page to fill) and the index of its form.
std::string countedJson(const PageTexts &texts, std::string_view singular, std::string_view plural,
                        int total) {
  const std::string totalText = std::to_string(total);
  std::vector<std::string> forms;
  std::string of;
  for (int count = 0; count <= total; ++count) {
    const std::string form =
        texts.plural(singular, plural, count, {{"total", totalText}, {"count", "{count}"}});
    const auto at = std::find(forms.begin(), forms.end(), form);
    of += (count == 0 ? "" : ", ") + std::to_string(at - forms.begin());
    if (at == forms.end()) {
      forms.push_back(form);
    }
  }
  std::string json = "{\"forms\": [";
  for (const std::string &form : forms) {
    json += (&form == &forms.front() ? "" : ", ") + jsonString(form);
  }
  return json + "], \"of\": [" + of + "]}";
}

// {"name": "text", ...}: the page's texts in its language. Those of a fixed number (the grid's
// size, the words in all) are given whole; the page fills in each {placeholder} left.
std::string textsJson(const PageTexts &texts, const std::string &title, const Grid &grid,
                      int words) {
  const std::string rows = texts.plural("{count} row", "{count} rows", grid.rows());
  const std::string columns = texts.plural("{count} column", "{count} columns", grid.columns());
  const std::pair<const char *, std::string> named[] = {
      {"title", title.empty() ? texts.text("Word search") : title},
      {"cancel", texts.text("Cancel")},
      {"timeTaken", texts.text("Time taken")},
      {"wordsToFind", texts.text("Words to find")},
      {"hideTimer", texts.text("Hide timer")},
      {"showTimer", texts.text("Show timer")},
      {"showAnswers", texts.text("Show answers")},
      {"startAgain", texts.text("Start again")},
      {"print", texts.text("Print")},
      {"howTo", texts.text("Drag across the letters of a word, or move with the arrow keys and "
                           "press Enter at its first and last letter. Escape cancels.")},
      {"grid",
       texts.text("Letter grid, {rows} by {columns}", {{"rows", rows}, {"columns", columns}})},
      {"cell", texts.text("{letter}, row {row}, column {column}")},
      {"hole", texts.text("no letter, row {row}, column {column}")},
      {"found", texts.text(", found")},
      {"shown", texts.text(", shown")},
      {"notFound", texts.text(", not found yet")},
      {"wellDone", texts.plural("Well done: you found {total} word in {time}.",
                                "Well done: you found all {total} words in {time}.", words,
                                {{"total", std::to_string(words)}})},
      {"alreadyFound", texts.text("Already found.")},
      {"notAWord", texts.text("Not a word of the list.")},
      {"selecting", texts.text("Selecting from row {row}, column {column}.")},
      {"cancelled", texts.text("Selection cancelled.")},
      {"confirmShow", texts.text("Show where every word is? The timer stops.")},
      {"shownNote", texts.text("Every word not found is shown in a paler colour.")},
      {"confirmRestart", texts.text("Start again? The words found so far are cleared.")},
      {"restarted", texts.text("Started again.")},
  };
  std::string json = "{";
  for (const auto &[name, text] : named) {
    json += std::string("\"") + name + "\": " + jsonString(text) + ",\n";
  }
  return json + "\"foundCount\": " +
         countedJson(texts, "{count} of {total} found", "{count} of {total} found", words) +
         ",\n\"foundWord\": " +
         countedJson(texts, "Found {word}. {count} of {total}.",
                     "Found {word}. {count} of {total}.", words) +
         "}";
}

// The number of words the page lists: those that read somewhere.
int wordsListed(const Solution &solution) {
  return static_cast<int>(std::count_if(solution.begin(), solution.end(), [](const Answer &answer) {
    return !answer.places.empty();
  }));
}

// JSON that cannot end the script element that holds it early: each '<' (which JSON holds only
// inside strings) written as \u003c.
std::string scriptSafe(const std::string &json) {
  std::string safe;
  for (const char c : json) {
    safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
  }
  return safe;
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

std::string playPage(const Puzzle &puzzle, const Solution &solution, const RenderOptions &options) {
  const PageTexts texts = pageTextsOrEnglish(options.language);
  const uint32_t salt = puzzleSalt(puzzle);
  const std::string data =
      "{\"id\": \"" + std::to_string(salt) + "\", \"salt\": " + std::to_string(salt) +
      ", \"directions\": " + directionsJson(directionsUsed(solution)) +
      ",\n\"grid\": " + gridJson(puzzle.grid) +
      ",\n\"words\": " + wordsJson(puzzle, solution, salt) +
      ",\n\"language\": " + jsonString(std::string(texts.code())) +
      ",\n\"texts\": " + textsJson(texts, options.title, puzzle.grid, wordsListed(solution)) + "}";
  std::string page = embedded::kPlayHtml;
  replaceOnce(&page, "<html lang=\"en\" dir=\"ltr\">",
              "<html lang=\"" + std::string(texts.code()) + "\" dir=\"" +
                  (texts.rightToLeft() ? "rtl" : "ltr") + "\">");
  replaceOnce(&page, "<link rel=\"stylesheet\" href=\"play.css\" />",
              std::string("<style>\n") + embedded::kPlayCss + "</style>");
  replaceOnce(&page, "<script type=\"application/json\" id=\"puzzle-data\"></script>",
              "<script type=\"application/json\" id=\"puzzle-data\">" + scriptSafe(data) +
                  "</script>");
  replaceOnce(&page, "<script src=\"play.js\"></script>",
              std::string("<script>\n") + embedded::kPlayJs + "</script>");
  return page;
}

} // namespace labkit::wordsearch
