// word_puzzle: solves word-search puzzles and makes them. Reads a puzzle (or, for make, a word
// list) from a file or from standard input, and writes the answers as text, an SVG picture, a
// web page or JSON (or, for make, the puzzle as text, SVG or a web page). This file only reads
// the command line and wires the stages: reading, solving or making, rendering.
#include "maker.h"
#include "puzzle_reader.h"
#include "render_html.h"
#include "render_json.h"
#include "render_svg.h"
#include "render_text.h"
#include "solver.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kUsage[] =
    "Usage: word_puzzle [--svg | --html | --json] [FILE]\n"
    "       word_puzzle make [--side N] [--seed S] [--directions all|straight|forward]\n"
    "                        [--svg | --html] [FILE]\n"
    "\n"
    "Solves the word-search puzzle in FILE, or on standard input when FILE is absent or -.\n"
    "The puzzle is N lines of N letters, one empty line, and then the words to find, one per\n"
    "line. Letters match without regard to case. Prints every place where each word reads:\n"
    "the row and column of its first letter (counted from 1) and the direction, in the order\n"
    "of rows, columns and directions (right, left, down, up, down-right, up-left, up-right,\n"
    "down-left); a one-letter word once per cell that holds it. Then the grid showing only\n"
    "the letters of the words found.\n"
    "  --svg    write the answer key as an SVG picture instead\n"
    "  --html   write the answer key as a web page (the picture, ready to print)\n"
    "  --json   write the results as JSON instead\n"
    "\n"
    "make reads a word list, one word per line, and writes a puzzle in which every word\n"
    "occurs exactly once, in the form that word_puzzle solves.\n"
    "  --side N         the side of the grid (default: the smallest that fits comfortably)\n"
    "  --seed S         the seed of the random choices: the same words, options and seed\n"
    "                   make the same puzzle (default: a new seed, printed on standard error)\n"
    "  --directions D   all (the default), straight (right and down), or forward (right,\n"
    "                   down, down-right and up-right)\n"
    "  --svg, --html    write the printable puzzle sheet as an SVG picture or a web page\n"
    "\n"
    "  -h, --help       print this help and exit\n"
    "  -V, --version    print the version and exit\n";

enum class Output { kText, kSvg, kHtml, kJson };

struct CommandLine {
  bool make = false;
  bool help = false;
  bool version = false;
  Output output = Output::kText;
  std::optional<std::string> file;
  MakeOptions makeOptions;
  bool seedGiven = false;
};

// A command-line mistake: its message (without the program name), and whether to point to --help.
struct UsageError {
  std::string message;
  bool pointToHelp = true;
};

bool parseNumber(const std::string &text, unsigned long long largest, unsigned long long *value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  errno = 0;
  *value = std::strtoull(text.c_str(), nullptr, 10);
  return errno == 0 && *value <= largest;
}

// Applies one option that takes a value.
std::optional<UsageError> applyValue(const std::string &option, const std::string &value,
                                     CommandLine *line) {
  unsigned long long number = 0;
  if (option == "--side") {
    if (!parseNumber(value, kMaxSide, &number) || number == 0) {
      return UsageError{"invalid side '" + value + "' (expected a whole number from 1 to " +
                            std::to_string(kMaxSide) + ")",
                        false};
    }
    line->makeOptions.side = static_cast<int>(number);
  } else if (option == "--seed") {
    if (!parseNumber(value, UINT64_MAX, &number)) {
      return UsageError{"invalid seed '" + value + "' (expected a whole number from 0 to " +
                            std::to_string(UINT64_MAX) + ")",
                        false};
    }
    line->makeOptions.seed = number;
    line->seedGiven = true;
  } else if (value == "all" || value == "straight" || value == "forward") {
    line->makeOptions.placement = value == "all"        ? Placement::kAll
                                  : value == "straight" ? Placement::kStraight
                                                        : Placement::kForward;
  } else {
    return UsageError{"invalid directions '" + value + "' (expected all, straight or forward)",
                      false};
  }
  return std::nullopt;
}

// The output format an option asks for, if it names one (JSON is for solving only).
std::optional<Output> outputFormat(const std::string &option, bool make) {
  if (option == "--svg") {
    return Output::kSvg;
  }
  if (option == "--html") {
    return Output::kHtml;
  }
  if (option == "--json" && !make) {
    return Output::kJson;
  }
  return std::nullopt;
}

// Applies one option without a value.
std::optional<UsageError> applyFlag(const std::string &option, CommandLine *line) {
  if (option == "-h" || option == "--help") {
    line->help = true;
    return std::nullopt;
  }
  if (option == "-V" || option == "--version") {
    line->version = true;
    return std::nullopt;
  }
  const std::optional<Output> output = outputFormat(option, line->make);
  if (!output) {
    return UsageError{"unrecognized option '" + option + "'"};
  }
  if (line->output != Output::kText && line->output != *output) {
    return UsageError{line->make ? "choose one of --svg and --html"
                                 : "choose one of --svg, --html and --json"};
  }
  line->output = *output;
  return std::nullopt;
}

// The options of make that take a value, as "--side N" or "--side=N".
bool takesValue(const std::string &option, bool make) {
  return make && (option == "--side" || option == "--seed" || option == "--directions");
}

// Reads the arguments after the program name: "make" first selects the maker; "--" ends the
// options; "-" is standard input.
std::optional<UsageError> parseArguments(const std::vector<std::string> &args, CommandLine *line) {
  line->make = !args.empty() && args[0] == "make";
  bool optionsEnded = false;
  for (size_t i = line->make ? 1 : 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    const size_t equals = arg.find('=');
    const std::string option = arg.substr(0, equals);
    std::optional<UsageError> error;
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      error = line->file ? UsageError{"too many arguments: '" + arg + "'"} : error;
      line->file = arg;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (!takesValue(option, line->make)) {
      error = applyFlag(arg, line);
    } else if (equals != std::string::npos) {
      error = applyValue(option, arg.substr(equals + 1), line);
    } else if (i + 1 < args.size()) {
      error = applyValue(option, args[++i], line);
    } else {
      error = UsageError{"option '" + option + "' requires an argument"};
    }
    if (error) {
      return error;
    }
  }
  return std::nullopt;
}

// Runs read with the named input (FILE, or standard input for none or -). On failure writes
// the message and returns false.
bool readInput(const std::optional<std::string> &file,
               const std::function<bool(std::FILE *, const std::string &, std::string *)> &read) {
  const bool fromStdin = !file || *file == "-";
  const std::string name = fromStdin ? "stdin" : *file;
  std::FILE *in = fromStdin ? stdin : std::fopen(file->c_str(), "r");
  if (in == nullptr) {
    std::fprintf(stderr, "word_puzzle: %s: %s\n", name.c_str(), std::strerror(errno));
    return false;
  }
  std::string error;
  const bool ok = read(in, name, &error);
  if (!fromStdin) {
    std::fclose(in);
  }
  if (!ok) {
    std::fprintf(stderr, "word_puzzle: %s\n", error.c_str());
  }
  return ok;
}

void writeString(const std::string &text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Solves the puzzle and writes the answers; returns false when the puzzle could not be read.
bool solve(const CommandLine &line) {
  Puzzle puzzle;
  if (!readInput(line.file, [&](std::FILE *in, const std::string &name, std::string *error) {
        return readPuzzle(in, name, &puzzle, error);
      })) {
    return false;
  }
  const WordPlaces places = solvePuzzle(puzzle);
  switch (line.output) {
  case Output::kText: {
    const char *noColor = std::getenv("NO_COLOR");
    const bool terminal = isatty(STDOUT_FILENO) != 0;
    writeSolutionText(stdout, puzzle, places,
                      terminal && (noColor == nullptr || noColor[0] == '\0'));
    break;
  }
  case Output::kSvg:
    writeString(answerKeySvg(puzzle, places));
    break;
  case Output::kHtml:
    writeString(htmlPage("Word search: answer key", answerKeySvg(puzzle, places)));
    break;
  case Output::kJson:
    writeString(resultsJson(puzzle, places));
    break;
  }
  return true;
}

// Makes a puzzle of the word list and writes it; returns false on failure.
bool make(CommandLine line) {
  WordList list;
  std::string listName;
  if (!readInput(line.file, [&](std::FILE *in, const std::string &name, std::string *error) {
        listName = name;
        return readWordList(in, name, &list, error);
      })) {
    return false;
  }
  if (!line.seedGiven) {
    std::random_device device;
    line.makeOptions.seed = (uint64_t{device()} << 32) ^ device();
  }
  Puzzle puzzle;
  std::string error;
  if (!makePuzzle(list, listName, line.makeOptions, &puzzle, &error)) {
    std::fprintf(stderr, "word_puzzle: %s\n", error.c_str());
    return false;
  }
  if (!line.seedGiven) {
    std::fprintf(stderr, "word_puzzle: made with --seed %llu\n",
                 static_cast<unsigned long long>(line.makeOptions.seed));
  }
  switch (line.output) {
  case Output::kSvg:
    writeString(puzzleSheetSvg(puzzle));
    break;
  case Output::kHtml:
    writeString(htmlPage("Word search", puzzleSheetSvg(puzzle)));
    break;
  default:
    writePuzzleText(stdout, puzzle);
  }
  return true;
}

// Output lost to a full disk is a failure; a reader that went away needs no message.
int finishOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("word_puzzle: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}

int run(int argc, char *argv[]) {
  CommandLine line;
  if (auto error = parseArguments(std::vector<std::string>(argv + 1, argv + argc), &line)) {
    std::fprintf(stderr, "word_puzzle: %s\n", error->message.c_str());
    if (error->pointToHelp) {
      std::fputs("Try 'word_puzzle --help' for more information.\n", stderr);
    }
    return 1;
  }
  if (line.help || line.version) {
    std::fputs(line.help ? kUsage : "word_puzzle (labkit) " LABKIT_VERSION "\n", stdout);
    return finishOutput();
  }
  const bool done = line.make ? make(line) : solve(line);
  return done ? finishOutput() : 1;
}

} // namespace

int main(int argc, char *argv[]) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc &) {
    std::fputs("word_puzzle: out of memory\n", stderr);
    return 1;
  }
}
