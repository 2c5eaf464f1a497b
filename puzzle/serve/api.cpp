// The API's answers: read the request, make the puzzle, write what is asked for.
#include "api.h"

#include "puzzle_request.h"
#include "server_limits.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <random>
#include <variant>

namespace labkit::wordsearch::serve {

namespace {

using nlohmann::json;

// Each route gives a path, a format, whether it renders the key, the file ending and the
// Content-Type. fileReply builds the attachment name from key and extension, so the key PDF ends
// in "-key.pdf".
constexpr FileRoute kFileRoutes[] = {
    {"/api/sheet.pdf", Format::kPdf, false, "pdf", "application/pdf"},
    {"/api/key.pdf", Format::kPdf, true, "pdf", "application/pdf"},
    {"/api/play.html", Format::kPlay, false, "html", "text/html; charset=utf-8"},
    {"/api/puzzle.ipuz", Format::kIpuz, false, "ipuz", "application/json"},
    {"/api/puzzle.txt", Format::kText, false, "txt", "text/plain; charset=utf-8"},
};

std::string jsonText(const json &value) {
  // Dumps with no indentation, and with error_handler_t::replace, so invalid UTF-8 in a word or
  // title is replaced instead of throwing.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A seed the page can keep exactly: JavaScript's numbers hold whole numbers to 2^53.
uint64_t drawSeed() {
  std::random_device device;
  // Two draws of random_device are combined, one shifted up 32 bits, and the result is masked to
  // its low 53 bits, so the seed is below 2^53.
  return ((uint64_t{device()} << 32) ^ device()) & ((uint64_t{1} << 53) - 1);
}

// The request read and its puzzle made, or the answer that says why not.
struct Made {
  // The request is kept with its puzzle because rendering needs its render options and the replies
  // report its seed.
  PuzzleRequest request;
  MadePuzzle puzzle;
};

// Why the maker could not make the puzzle, with what might make it: 422.
Reply cannotMake(const Error &error) {
  json answer = {{"error", error.message}};
  // With a size that works, the message gains a hint. For 15 columns and 12 rows it gains "(a size
  // of 15x12 would hold them)", and size_that_works is "15x12". Otherwise, when other fill might
  // work, it gains that note.
  if (const std::optional<Size> size = error.sizeThatWorks) {
    const std::string name = std::to_string(size->columns) + "x" + std::to_string(size->rows);
    answer["error"] = error.message + " (a size of " + name + " would hold them)";
    answer["size_that_works"] = name;
  } else if (error.otherFillMightWork) {
    answer["error"] = error.message + " (other fill letters might work)";
  }
  // other_fill_might_work is always in the answer, true or false, whichever hint was added.
  answer["other_fill_might_work"] = error.otherFillMightWork;
  return {422, jsonText(answer), "application/json", {}};
}

std::variant<Made, Reply> readAndMake(std::string_view body) {
  PuzzleRequest request;
  if (std::optional<std::string> fault = readPuzzleRequest(body, &request)) {
    // A body that cannot be read is answered 400 before any puzzle is made.
    return errorReply(400, *fault);
  }
  if (!request.seedGiven) {
    // The drawn seed is written into the request so that the reply reports the seed that actually
    // made this puzzle.
    request.make.seed = drawSeed();
  }
  Result<MadePuzzle> made = makePuzzle(request.words, request.make, "words");
  if (!made) {
    // A puzzle the maker cannot make is answered 422 through cannotMake.
    return cannotMake(made.error());
  }
  return Made{std::move(request), std::move(*made)};
}

// "%D0%97...": every byte of text but the unreserved characters of a URL, escaped.
std::string percentEncoded(std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The byte is tested as unsigned, so bytes from 0x80 up are never unreserved and are always
    // escaped. A space, 0x20, becomes "%20": its high nibble picks '2' and its low nibble '0'.
    if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += {'%', kDigits[byte >> 4], kDigits[byte & 15]};
    }
  }
  return encoded;
}

// At most the first 80 bytes of UTF-8 text, not cutting a character.
std::string_view shortened(std::string_view text) {
  size_t end = std::min<size_t>(text.size(), 80);
  // Steps back while the byte at end is a UTF-8 continuation byte (10xxxxxx). If a character
  // starts at byte 78 and bytes 79 and 80 continue it, end moves from 80 to 78. A text of 80 bytes
  // or fewer is returned whole.
  while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return text.substr(0, end);
}

// An attachment named after the title: an ASCII name for every client, and the title itself
// (RFC 6266's filename*) for those that read it.
std::string contentDisposition(const std::string &title, const std::string &ending) {
  // The ASCII filename comes from safeFileName. filename* carries the title itself, cut to at most
  // 80 bytes and percent-encoded, or "word-search" when the title is empty.
  const std::string_view named = title.empty() ? "word-search" : shortened(title);
  return "attachment; filename=\"" + safeFileName(title) + ending + "\"; filename*=UTF-8''" +
         percentEncoded(std::string(named) + ending);
}

// Builds one entry per place, not per word: a word placed twice appears twice, and an unplaced
// word does not appear. Rows and columns are written from 1.
json placementsOf(const Solution &solution) {
  json placements = json::array();
  for (const Answer &answer : solution) {
    for (const Place &place : answer.places) {
      placements.push_back({{"word", answer.word.text},
                            {"row", place.row + 1},
                            {"column", place.column + 1},
                            {"direction", nameOf(place.direction)}});
    }
  }
  return placements;
}

} // namespace

Reply errorReply(int status, const std::string &message) {
  return {status, jsonText({{"error", message}}), "application/json", {}};
}

std::span<const FileRoute> fileRoutes() { return kFileRoutes; }

Reply makeReply(std::string_view body) {
  std::variant<Made, Reply> made = readAndMake(body);
  if (Reply *refused = std::get_if<Reply>(&made)) {
    return std::move(*refused);
  }
  const auto &[request, puzzle] = std::get<Made>(made);
  // The sheet is rendered as SVG first; a render failure is answered 422 with its message.
  const Result<std::string> svg =
      renderSheet(puzzle.puzzle, puzzle.solution, Format::kSvg, request.render);
  if (!svg) {
    return errorReply(422, svg.error().message);
  }
  json grid = json::array();
  // The grid goes out as one string per row, as rowText gives it.
  for (int row = 0; row < puzzle.puzzle.grid.rows(); ++row) {
    grid.push_back(puzzle.puzzle.grid.rowText(row));
  }
  const json answer = {{"grid", grid},
                       {"placements", placementsOf(puzzle.solution)},
                       {"seed", request.make.seed},
                       {"svg", *svg},
                       {"not_placed", json::array()}};
  return {200, jsonText(answer), "application/json", {}};
}

Reply fileReply(const FileRoute &route, std::string_view body) {
  std::variant<Made, Reply> made = readAndMake(body);
  if (Reply *refused = std::get_if<Reply>(&made)) {
    return std::move(*refused);
  }
  const auto &[request, puzzle] = std::get<Made>(made);
  // Only binary formats are checked with printProblem, so a file that cannot be printed is refused
  // with 422 before anything is rendered.
  if (formatInfo(route.format)->binary) {
    if (const std::optional<std::string> problem = printProblem(puzzle.puzzle, request.render)) {
      return errorReply(422, *problem);
    }
  }
  const Result<std::string> file =
      route.key ? renderAnswers(puzzle.puzzle, puzzle.solution, route.format, request.render)
                : renderSheet(puzzle.puzzle, puzzle.solution, route.format, request.render);
  if (!file) {
    return errorReply(422, file.error().message);
  }
  // Builds the ending, "-key.pdf" for the key route and ".txt" for the text puzzle. X-Seed reports
  // the seed used, whether given or drawn.
  const std::string ending = (route.key ? "-key." : ".") + std::string(route.extension);
  return {200,
          *file,
          std::string(route.contentType),
          {{"Content-Disposition", contentDisposition(request.render.title, ending)},
           {"X-Seed", std::to_string(request.make.seed)}}};
}

// Builds its lists from the library's own tables and the server limits, so the page offers only
// what requests can name.
Reply optionsReply() {
  json languages = json::array();
  for (const PageLanguage &language : pageLanguages()) {
    languages.push_back({{"code", language.code}, {"name", language.englishName}});
  }
  json shapes = json::array();
  for (std::string_view shape : shapeNames()) {
    shapes.push_back(shape);
  }
  json paperNames = json::array();
  for (const Paper &paper : papers()) {
    paperNames.push_back(paper.name);
  }
  json directions = json::array();
  for (const DirectionSet &set : directionSets()) {
    directions.push_back(set.name);
  }
  const json answer = {{"languages", languages},
                       {"shapes", shapes},
                       {"papers", paperNames},
                       {"directions", directions},
                       {"max_words", limitOf(Limit::kWords)},
                       {"max_side", limitOf(Limit::kSide)}};
  return {200, jsonText(answer), "application/json", {}};
}

std::string safeFileName(std::string_view title) {
  std::string name;
  for (const char c : title) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ' ' || c == '-' || c == '_';
    // A character that is not plain becomes '_' only when the name does not already end in '_'.
    // "Été!!" gives "_t_": each two-byte letter collapses to one '_', and both '!' are dropped.
    // The 80-character cap stops further additions.
    if (name.size() < 80 && (plain || name.empty() || name.back() != '_')) {
      name += plain ? c : '_';
    }
  }
  // A name made only of spaces, '_' and '-' is replaced, and so is an empty one. For example "!!!"
  // first gives "_" and is then replaced by "word-search".
  const bool onlyFiller = name.find_first_not_of(" _-") == std::string::npos;
  return onlyFiller ? "word-search" : name;
}

} // namespace labkit::wordsearch::serve
