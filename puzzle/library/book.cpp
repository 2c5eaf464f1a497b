// Books: a manifest read into the puzzles it asks for, and those puzzles made on every core.
#include "labkit/wordsearch.h"

#include "make_internal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace labkit::wordsearch {

namespace {

using Json = nlohmann::json;

// "book.json:3: syntax error while parsing object - unexpected '}'", from the parser's
// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ...".
std::string parseFailure(const std::string &file, const Json::parse_error &error) {
  const std::string what = error.what();
  const size_t line = what.find("at line ");
  const size_t comma = what.find(',', line);
  const size_t colon = what.find(": ", comma);
  if (line == std::string::npos || comma == std::string::npos || colon == std::string::npos) {
    return file + ": not a JSON manifest";
  }
  return file + ":" + what.substr(line + 8, comma - line - 8) + ": " + what.substr(colon + 2);
}

// The value of a key, if it is there: a string, or the reason it is not.
std::optional<std::string> textField(const Json &object, const char *key, std::string *error) {
  const auto found = object.find(key);
  if (found == object.end()) {
    return std::nullopt;
  }
  if (!found->is_string()) {
    *error = std::string("\"") + key + "\" is not a string";
    return std::nullopt;
  }
  return found->get<std::string>();
}

// 'unknown key "sizee"' for the first key of object that is not one of known (a misspelt key
// would otherwise be ignored, and the book made without it); "" when every key is known.
std::string unknownKey(const Json &object, std::initializer_list<std::string_view> known) {
  for (const auto &item : object.items()) {
    if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
      return "unknown key \"" + item.key() + "\"";
    }
  }
  return "";
}

// The file a manifest names: a relative name in the manifest's folder (folder ends in '/',
// or is empty for the current folder), an absolute one as it is.
std::string besideManifest(const std::string &folder, const std::string &name) {
  return name.starts_with('/') ? name : folder + name;
}

// The value of "lang", if it is there: a language code, or the reason it is not. Sets the
// Turkish folding of *matching as the language has it.
std::optional<std::string> languageField(const Json &object, Matching *matching,
                                         std::string *error) {
  std::optional<std::string> tag = textField(object, "lang", error);
  if (!tag) {
    return std::nullopt;
  }
  const std::optional<std::string> language = languageOfTag(*tag);
  if (!language) {
    *error = "invalid language '" + *tag + "'";
    return std::nullopt;
  }
  matching->turkish = foldsTurkishI(*language);
  return tag;
}

// Applies a puzzle's "size", "shape" and "directions"; the reason when one is wrong.
std::optional<std::string> applyLayout(const Json &object, const std::string &folder,
                                       MakeOptions *options) {
  std::string error;
  if (const auto text = textField(object, "size", &error)) {
    const std::optional<Size> size = parseSize(*text);
    if (!size) {
      return "invalid size '" + *text + "' (expected COLUMNSxROWS)";
    }
    options->columns = size->columns;
    options->side = size->rows;
  }
  if (const auto shape = textField(object, "shape", &error)) {
    const bool builtIn = shapeMask(*shape, {1, 1}).has_value();
    if (auto failed = applyShape(builtIn ? *shape : besideManifest(folder, *shape), options)) {
      return failed->message;
    }
  }
  if (const auto directions = textField(object, "directions", &error)) {
    const DirectionSet *set = directionSetNamed(*directions);
    if (set == nullptr) {
      return "invalid directions '" + *directions + "'";
    }
    options->directions = *set;
  }
  return error.empty() ? std::nullopt : std::optional(error);
}

// A puzzle of the manifest, its words read from their file; the reason when it cannot be.
Result<BookEntry> entryOf(const Json &object, size_t index, uint64_t drawnSeed,
                          const std::string &folder, const MakeOptions &defaults) {
  const std::string where = "puzzle " + std::to_string(index + 1) + ": ";
  if (!object.is_object()) {
    return Error{where + "not an object"};
  }
  std::string error =
      unknownKey(object, {"title", "words", "size", "shape", "directions", "seed", "lang"});
  if (!error.empty()) {
    return Error{where + error};
  }
  BookEntry entry{
      textField(object, "title", &error).value_or("Puzzle " + std::to_string(index + 1)),
      {},
      {},
      defaults,
      {}};
  entry.language = languageField(object, &entry.options.matching, &error).value_or("");
  const std::optional<std::string> words = textField(object, "words", &error);
  if (!error.empty() || !words) {
    return Error{where + (error.empty() ? "\"words\" is missing" : error)};
  }
  entry.wordsName = besideManifest(folder, *words);
  Result<WordList> list = readWordListFile(entry.wordsName);
  if (!list) {
    return Error{where + list.error().message};
  }
  entry.words = std::move(*list);
  const auto seed = object.find("seed");
  if (seed != object.end() && !seed->is_number_unsigned()) {
    return Error{where + "\"seed\" is not a whole number"};
  }
  entry.options.seed = seed != object.end() ? seed->get<uint64_t>() : drawnSeed;
  if (auto failed = applyLayout(object, folder, &entry.options)) {
    return Error{where + *failed};
  }
  return entry;
}

} // namespace

Result<Book> readBook(const std::string &path, const MakeOptions &defaults) {
  std::ifstream in(path);
  if (!in) {
    return Error{path + ": " + std::strerror(errno)};
  }
  Json document;
  try {
    document = Json::parse(in);
  } catch (const Json::parse_error &error) {
    return Error{parseFailure(path, error)};
  }
  const auto fail = [&path](const std::string &why) { return Error{path + ": " + why}; };
  if (!document.is_object() || !document.contains("puzzles") || !document["puzzles"].is_array()) {
    return fail("a manifest is an object with a list of \"puzzles\"");
  }
  std::string error = unknownKey(document, {"title", "seed", "paper", "lang", "puzzles"});
  if (!error.empty()) {
    return fail(error);
  }
  MakeOptions bookDefaults = defaults;
  Book manifest{textField(document, "title", &error).value_or(""),
                textField(document, "paper", &error),
                languageField(document, &bookDefaults.matching, &error),
                {}};
  const auto seed = document.find("seed");
  if (!error.empty() || (seed != document.end() && !seed->is_number_unsigned())) {
    return fail(error.empty() ? "\"seed\" is not a whole number" : error);
  }
  if (manifest.paper && paperNamed(*manifest.paper) == nullptr) {
    return fail("unknown paper '" + *manifest.paper + "'");
  }
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // (A puzzle without a seed of its own takes the book's draw for its place, so that
  // neighbouring puzzles draw unrelated places.)
  RandomDraws seeds(seed != document.end() ? seed->get<uint64_t>() : 0);
  const Json &puzzles = document["puzzles"];
  for (size_t k = 0; k < puzzles.size(); ++k) {
    Result<BookEntry> entry =
        entryOf(puzzles[k], k, seeds.next(), folder.empty() ? "" : folder + "/", bookDefaults);
    if (!entry) {
      return fail(entry.error().message);
    }
    manifest.entries.push_back(std::move(*entry));
  }
  if (manifest.entries.empty()) {
    return fail("no puzzles");
  }
  return manifest;
}

Result<std::vector<BookPuzzle>> makeBook(const Book &book,
                                         const std::function<void()> &puzzleMade) {
  const std::vector<BookEntry> &entries = book.entries;
  std::vector<std::optional<Result<MadePuzzle>>> made(entries.size());
  std::mutex reporting;
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t k = next++; k < entries.size(); k = next++) {
      try {
        made[k] = makePuzzle(entries[k].words, entries[k].options, entries[k].wordsName);
      } catch (const std::exception &failure) { // (out of memory, or too many letters)
        made[k] = Error{failure.what()};
      }
      if (puzzleMade) {
        const std::lock_guard<std::mutex> lock(reporting);
        puzzleMade();
      }
    }
  };
  std::vector<std::jthread> workers;
  const size_t cores = std::max(1U, std::thread::hardware_concurrency());
  for (size_t k = 0; k < std::min(cores, entries.size()); ++k) {
    workers.emplace_back(work);
  }
  workers.clear(); // (joins them)
  std::vector<BookPuzzle> puzzles;
  for (size_t k = 0; k < entries.size(); ++k) {
    if (!*made[k]) {
      Error error = made[k]->error();
      error.message = "puzzle " + std::to_string(k + 1) + ": " + error.message;
      return error;
    }
    MadePuzzle &puzzle = made[k]->value();
    puzzles.push_back({entries[k].title, std::move(puzzle.puzzle), std::move(puzzle.solution),
                       entries[k].options.seed, entries[k].language});
  }
  return puzzles;
}

} // namespace labkit::wordsearch
