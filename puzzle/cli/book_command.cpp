// word_puzzle book MANIFEST: makes the puzzles a JSON manifest lists, on every core, and prints
// them as one PDF book.
#include "commands.h"
#include "print.h"
#include "random_draws.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace labkit::wordsearch::cli {

namespace {

using Json = nlohmann::json;

// A puzzle the manifest asks for: its title, its word list and how to make it.
struct BookEntry {
  std::string title;
  std::string wordFile; // names the list in the maker's errors
  WordList words;
  MakeOptions options;
};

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

// Applies a puzzle's "size", "shape" and "directions"; the reason when one is wrong.
std::optional<std::string> applyLayout(const Json &object, const std::string &folder,
                                       MakeOptions *options) {
  std::string error;
  if (const auto text = textField(object, "size", &error)) {
    const std::optional<Size> size = sizeOfText(*text);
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
  std::string error = unknownKey(object, {"title", "words", "size", "shape", "directions", "seed"});
  if (!error.empty()) {
    return Error{where + error};
  }
  BookEntry entry{
      textField(object, "title", &error).value_or("Puzzle " + std::to_string(index + 1)),
      {},
      {},
      defaults};
  const std::optional<std::string> words = textField(object, "words", &error);
  if (!error.empty() || !words) {
    return Error{where + (error.empty() ? "\"words\" is missing" : error)};
  }
  entry.wordFile = besideManifest(folder, *words);
  Result<WordList> list = wordListFile(entry.wordFile);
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

struct Manifest {
  std::string title;
  std::optional<std::string> paper;
  std::vector<BookEntry> entries;
};

// Reads the manifest and the word lists it names; the reason, naming the file, when it cannot.
Result<Manifest> readManifest(const std::string &path, const MakeOptions &defaults) {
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
  std::string error = unknownKey(document, {"title", "seed", "paper", "puzzles"});
  if (!error.empty()) {
    return fail(error);
  }
  Manifest manifest{
      textField(document, "title", &error).value_or(""), textField(document, "paper", &error), {}};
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
        entryOf(puzzles[k], k, seeds.next(), folder.empty() ? "" : folder + "/", defaults);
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

// "made 37 of 100 puzzles, about 12 s left", rewritten in place on a terminal.
class Progress {
public:
  Progress(size_t total, bool shown) : total_(total), shown_(shown) {}

  void oneMore() {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++done_;
    if (!shown_) {
      return;
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double left = elapsed / static_cast<double>(done_) * static_cast<double>(total_ - done_);
    std::fprintf(stderr, "\rword_puzzle: made %zu of %zu puzzles, about %.0f s left  ", done_,
                 total_, left);
    if (done_ == total_) {
      std::fputc('\n', stderr);
    }
  }

private:
  std::mutex mutex_;
  size_t total_, done_ = 0;
  bool shown_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Makes and solves every puzzle, on every core; the first failure in the book's order.
Result<std::vector<BookPuzzle>> makeAll(const std::vector<BookEntry> &entries,
                                        const Matching &matching, Progress *progress) {
  std::vector<std::optional<Result<Puzzle>>> made(entries.size());
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t k = next++; k < entries.size(); k = next++) {
      try {
        made[k] = makePuzzle(entries[k].words, entries[k].options, entries[k].wordFile);
      } catch (const std::exception &failure) { // (out of memory, or too many letters)
        made[k] = Error{failure.what()};
      }
      progress->oneMore();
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
      return Error{"puzzle " + std::to_string(k + 1) + ": " + made[k]->error().message +
                   makeHint(made[k]->error())};
    }
    Solution solution = solve(made[k]->value(), matching);
    puzzles.push_back({entries[k].title, std::move(made[k]->value()), std::move(solution),
                       entries[k].options.seed});
  }
  return puzzles;
}

} // namespace

int bookCommand(CommandLine line) {
  if (!line.input || *line.input == "-") {
    printError("book needs a manifest file: word_puzzle book MANIFEST -o BOOK.pdf");
    return 1;
  }
  std::optional<WordList> avoid = avoidLists(line);
  if (!avoid) {
    return 1;
  }
  MakeOptions defaults;
  defaults.matching = line.matching;
  defaults.avoid = std::move(*avoid);
  const Result<Manifest> manifest = readManifest(*line.input, defaults);
  if (!manifest) {
    printError(manifest.error().message);
    return 1;
  }
  line.render.paper = manifest->paper.value_or(line.render.paper);
  Progress progress(manifest->entries.size(),
                    !line.quiet && manifest->entries.size() > 3 && isatty(STDERR_FILENO) != 0);
  const Result<std::vector<BookPuzzle>> puzzles =
      makeAll(manifest->entries, line.matching, &progress);
  if (!puzzles) {
    printError(*line.input + ": " + puzzles.error().message);
    return 1;
  }
  for (const BookPuzzle &puzzle : *puzzles) {
    if (cannotPrint(line, puzzle.puzzle)) {
      return 1;
    }
  }
  // (Pages go to the file as they are drawn: the book is never held whole.)
  StreamedOutput output(line.output);
  const Result<bool> printed =
      printBook(manifest->title, *puzzles, line.render,
                [&output](std::string_view bytes) { return output.write(bytes); });
  if (!printed) {
    printError(printed.error().message); // (the output is left unfinished: no file replaced)
    return 1;
  }
  return finishOutput(&output);
}

} // namespace labkit::wordsearch::cli
