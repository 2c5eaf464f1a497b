// Reading an API request: a table of keys, each with its JSON type and what it sets.
#include "puzzle_request.h"

#include "server_limits.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace labkit::wordsearch::serve {

namespace {

using nlohmann::json;
using Fault = std::optional<std::string>;

// The JSON type a key takes.
enum class Kind { kText, kFlag, kNumber, kList };

// Gives the wording used in the "must be" fault. kList breaks out of the switch so that every path
// returns.
std::string_view kindName(Kind kind) {
  switch (kind) {
  case Kind::kText:
    return "a string";
  case Kind::kFlag:
    return "true or false";
  case Kind::kNumber:
    return "a whole number";
  case Kind::kList:
    break;
  }
  return "a list of strings";
}

bool isKind(const json &value, Kind kind) {
  switch (kind) {
  case Kind::kText:
    return value.is_string();
  case Kind::kFlag:
    return value.is_boolean();
  case Kind::kNumber:
    // Only non-negative whole numbers pass: unsigned, or signed and at least 0. Floats such as 3.0
    // and negatives such as -1 are refused, so applySide and applySeed can read a uint64_t.
    return value.is_number_unsigned() || (value.is_number_integer() && value.get<int64_t>() >= 0);
  case Kind::kList:
    break;
  }
  // Every item must be a string. An empty array passes, and parseWordList then judges it.
  return value.is_array() &&
         std::all_of(value.begin(), value.end(), [](const json &item) { return item.is_string(); });
}

// A value of one of the choices; the fault names the key and the choices.
Fault choose(const std::string &value, std::string_view key,
             std::initializer_list<std::string_view> choices, size_t *chosen) {
  // The match is exact, so "Upper" does not match "upper". On no match *chosen is left unchanged
  // and the fault lists the choices, for example "invalid case 'pink' (expected upper, lower,
  // as-given)".
  const auto *found = std::find(choices.begin(), choices.end(), value);
  if (found != choices.end()) {
    *chosen = static_cast<size_t>(found - choices.begin());
    return std::nullopt;
  }
  std::string names;
  for (std::string_view choice : choices) {
    names += (names.empty() ? "" : ", ") + std::string(choice);
  }
  return "invalid " + std::string(key) + " '" + value + "' (expected " + names + ")";
}

// A choice of two that sets a flag: the second choice sets it.
Fault chooseFlag(const std::string &value, std::string_view key, std::string_view off,
                 std::string_view on, bool *flag) {
  // chosen starts at 0, so an unknown value leaves the flag false while the fault is returned.
  size_t chosen = 0;
  Fault fault = choose(value, key, {off, on}, &chosen);
  *flag = chosen == 1;
  return fault;
}

std::string sideRange() { return "from 1 to " + std::to_string(limitOf(Limit::kSide)); }

Fault applyWords(const json &value, PuzzleRequest *request) {
  // The number of words is checked against the limit before any word is read.
  if (value.size() > static_cast<size_t>(limitOf(Limit::kWords))) {
    return "more than " + std::to_string(limitOf(Limit::kWords)) + " words";
  }
  std::string lines;
  for (size_t k = 0; k < value.size(); ++k) {
    const auto &word = value[k].get_ref<const std::string &>();
    // The words are joined one per line for parseWordList, so a line break inside a word would
    // split it. Such a word is refused with its position from 1, and the third word gives
    // "words:3: ...".
    if (word.find_first_of("\r\n") != std::string::npos) {
      return "words:" + std::to_string(k + 1) + ": a line break in a word";
    }
    lines += word + "\n";
  }
  Result<WordList> words = parseWordList(lines, "words");
  if (!words) {
    return words.error().message;
  }
  for (const Word &word : *words) {
    // The limit counts wordLetters of each word, not its bytes. The fault reports the line number
    // that parseWordList recorded.
    if (wordLetters(word.text).size() > static_cast<size_t>(limitOf(Limit::kWordLetters))) {
      return "words:" + std::to_string(word.line) + ": more than " +
             std::to_string(limitOf(Limit::kWordLetters)) + " letters";
    }
  }
  // request->words is replaced only after every check has passed.
  request->words = std::move(*words);
  return std::nullopt;
}

Fault applySize(const json &value, PuzzleRequest *request) {
  const auto &text = value.get_ref<const std::string &>();
  const std::optional<Size> size = parseSize(text);
  // Refuses a size whose rows or columns exceed the side limit, or one parseSize cannot read. Rows
  // go to side and columns to columns.
  if (!size || size->rows > limitOf(Limit::kSide) || size->columns > limitOf(Limit::kSide)) {
    return "invalid size '" + text + "' (expected COLUMNSxROWS, each " + sideRange() + ")";
  }
  request->make.side = size->rows;
  request->make.columns = size->columns;
  return std::nullopt;
}

Fault applySide(const json &value, PuzzleRequest *request) {
  const auto side = value.get<uint64_t>();
  // Refuses 0 and anything over the limit, quoting the value as sent, for example "invalid side 0
  // (expected from 1 to N)". Only after this check is the value narrowed to int.
  if (side == 0 || side > static_cast<uint64_t>(limitOf(Limit::kSide))) {
    return "invalid side " + value.dump() + " (expected " + sideRange() + ")";
  }
  request->make.side = static_cast<int>(side);
  return std::nullopt;
}

Fault applySeed(const json &value, PuzzleRequest *request) {
  // Accepts any whole number up to 2^64-1. seedGiven stops readAndMake from drawing a seed of its
  // own.
  request->make.seed = value.get<uint64_t>();
  request->seedGiven = true;
  return std::nullopt;
}

Fault applyShape(const json &value, PuzzleRequest *request) {
  const auto &name = value.get_ref<const std::string &>();
  const auto names = shapeNames();
  // Accepts only names that shapeNames lists, so a shape can never name a file.
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    std::string expected;
    for (std::string_view known : names) {
      expected += (expected.empty() ? "" : ", ") + std::string(known);
    }
    return "unknown shape '" + name + "' (expected " + expected + ")";
  }
  request->make.shape = name;
  return std::nullopt;
}

Fault applyDirections(const json &value, PuzzleRequest *request) {
  const auto &name = value.get_ref<const std::string &>();
  if (const DirectionSet *set = directionSetNamed(name)) {
    request->make.directions = *set;
    return std::nullopt;
  }
  std::string expected;
  for (const DirectionSet &set : directionSets()) {
    expected += (expected.empty() ? "" : ", ") + std::string(set.name);
  }
  return "invalid directions '" + name + "' (expected " + expected + ")";
}

Fault applyCase(const json &value, PuzzleRequest *request) {
  constexpr LetterCase kCases[] = {LetterCase::kUpper, LetterCase::kLower, LetterCase::kAsGiven};
  size_t chosen = 0;
  // kCases follows the order of the choices. On a fault chosen stays 0, so letterCase is set to
  // upper before the fault is returned.
  Fault fault = choose(value, "case", {"upper", "lower", "as-given"}, &chosen);
  request->make.letterCase = kCases[chosen];
  return fault;
}

Fault applyFill(const json &value, PuzzleRequest *request) {
  request->make.fill = value.get<std::string>();
  // The fill is stored before the check, but an empty fill still returns a fault that stops the
  // request.
  return request->make.fill.empty() ? Fault("the fill letters are empty") : std::nullopt;
}

Fault applyMessage(const json &value, PuzzleRequest *request) {
  request->make.message = value.get<std::string>();
  return std::nullopt;
}

Fault applyLanguage(const json &value, PuzzleRequest *request) {
  const auto &tag = value.get_ref<const std::string &>();
  const std::optional<std::string> language = languageOfTag(tag);
  if (!language) {
    return "invalid lang '" + tag + "' (expected a code such as fr, tr or zh-Hans)";
  }
  request->make.matching.turkish = foldsTurkishI(*language);
  request->render.language = tag;
  return std::nullopt;
}

Fault applyAccents(const json &value, PuzzleRequest *request) {
  // "ignore" sets ignoreAccents and "keep" clears it.
  return chooseFlag(value, "accents", "keep", "ignore", &request->make.matching.ignoreAccents);
}

Fault applyGridAccents(const json &value, PuzzleRequest *request) {
  return chooseFlag(value, "grid-accents", "keep", "drop", &request->make.gridWithoutAccents);
}

Fault applyPaper(const json &value, PuzzleRequest *request) {
  const auto &name = value.get_ref<const std::string &>();
  if (paperNamed(name) == nullptr) {
    std::string expected;
    for (const Paper &paper : papers()) {
      expected += (expected.empty() ? "" : ", ") + std::string(paper.name);
    }
    return "unknown paper '" + name + "' (expected " + expected + ")";
  }
  request->render.paper = name;
  return std::nullopt;
}

Fault applyFont(const json &value, PuzzleRequest *request) {
  const auto &family = value.get_ref<const std::string &>();
  if (!isInstalledFont(family)) {
    return "unknown font '" + family + "'";
  }
  request->render.font = family;
  return std::nullopt;
}

Fault applyTitle(const json &value, PuzzleRequest *request) {
  request->render.title = value.get<std::string>();
  return std::nullopt;
}

Fault applyKeyStyle(const json &value, PuzzleRequest *request) {
  // "outline" sets outlinedKey and "filled" clears it.
  return chooseFlag(value, "key-style", "filled", "outline", &request->render.outlinedKey);
}

Fault applyListOrder(const json &value, PuzzleRequest *request) {
  // "given" keeps the list in input order; "alphabetical" lets listEntries sort it.
  return chooseFlag(value, "list-order", "alphabetical", "given",
                    &request->render.listInGivenOrder);
}

// One instantiation serves each bool member of RenderOptions named in kKeys. The member pointer
// picks which field receives the flag.
template <bool RenderOptions::*member>
Fault applyPageFlag(const json &value, PuzzleRequest *request) {
  request->render.*member = value.get<bool>();
  return std::nullopt;
}

struct Key {
  std::string_view name;
  Kind kind;
  Fault (*apply)(const json &, PuzzleRequest *);
};

// Each row gives a key, the JSON kind it must have, and its apply function. applyKey checks the
// kind first, so the apply functions can call get or get_ref without meeting a wrong type.
constexpr Key kKeys[] = {
    {"words", Kind::kList, applyWords},
    {"size", Kind::kText, applySize},
    {"side", Kind::kNumber, applySide},
    {"seed", Kind::kNumber, applySeed},
    {"shape", Kind::kText, applyShape},
    {"directions", Kind::kText, applyDirections},
    {"case", Kind::kText, applyCase},
    {"fill", Kind::kText, applyFill},
    {"message", Kind::kText, applyMessage},
    {"lang", Kind::kText, applyLanguage},
    {"accents", Kind::kText, applyAccents},
    {"grid-accents", Kind::kText, applyGridAccents},
    {"paper", Kind::kText, applyPaper},
    {"font", Kind::kText, applyFont},
    {"title", Kind::kText, applyTitle},
    {"key-style", Kind::kText, applyKeyStyle},
    {"list-order", Kind::kText, applyListOrder},
    {"name-line", Kind::kFlag, applyPageFlag<&RenderOptions::nameLine>},
    {"hide-list", Kind::kFlag, applyPageFlag<&RenderOptions::hideList>},
    {"large-print", Kind::kFlag, applyPageFlag<&RenderOptions::largePrint>},
    {"key-dim-fill", Kind::kFlag, applyPageFlag<&RenderOptions::dimFill>},
};

// Looks the key up in kKeys by a linear search. An unknown key gives a fault instead of being
// ignored.
Fault applyKey(const std::string &name, const json &value, PuzzleRequest *request) {
  const auto *key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                 [&name](const Key &row) { return row.name == name; });
  if (key == std::end(kKeys)) {
    return "unknown key '" + name + "'";
  }
  if (!isKind(value, key->kind)) {
    return "'" + name + "' must be " + std::string(kindName(key->kind));
  }
  return key->apply(value, request);
}

} // namespace

std::optional<std::string> readPuzzleRequest(std::string_view body, PuzzleRequest *request) {
  // Parses without exceptions, so malformed input comes back as a discarded value instead of
  // throwing.
  const json object = json::parse(body, nullptr, false);
  if (object.is_discarded()) {
    return "the body is not JSON (UTF-8)";
  }
  if (!object.is_object()) {
    return "the body must be a JSON object";
  }
  if (!object.contains("words")) {
    return "no 'words'";
  }
  // Is refused because size and side both set side, so giving both would leave one silently
  // overriding the other.
  if (object.contains("size") && object.contains("side")) {
    return "'size' and 'side' cannot be given together";
  }
  // Applies keys in the object's order, which nlohmann::json keeps sorted by name, and stops at
  // the first fault. A body with several faults therefore reports only one.
  for (const auto &[name, value] : object.items()) {
    if (Fault fault = applyKey(name, value, request)) {
      return fault;
    }
  }
  // (A grid without accents is found, and its key drawn, ignoring them.)
  request->make.matching.ignoreAccents |= request->make.gridWithoutAccents;
  // Is copied last, after every key and the accent merge, so the key is drawn with the same
  // matching the puzzle was made with.
  request->render.matching = request->make.matching;
  return std::nullopt;
}

} // namespace labkit::wordsearch::serve
