// word_puzzle's command line: what it asks for, read from the arguments.
#ifndef LABKIT_WORDSEARCH_CLI_OPTIONS_H
#define LABKIT_WORDSEARCH_CLI_OPTIONS_H

#include "labkit/wordsearch.h"
#include "serve_internal.h"

#include <optional>
#include <string>
#include <vector>

namespace labkit::wordsearch::cli {

// The command: solve a puzzle, make one, check one, make a book of them, or serve the maker
// page.
enum class Command : uint8_t { kSolve = 1, kMake = 2, kCheck = 4, kBook = 8, kServe = 16 };

struct CommandLine {
  Command command = Command::kSolve;
  bool help = false;
  bool version = false;
  bool quiet = false; // book: no progress line
  Format format = Format::kText;
  std::optional<std::string> input;  // none or "-": standard input
  std::optional<std::string> output; // none: standard output
  MakeOptions makeOptions;
  bool seedGiven = false;
  std::string shape; // --shape: a built-in shape's name, or a mask file
  Matching matching;
  bool languageGiven = false; // --lang, rather than the locale's language
  RenderOptions render;       // how pictures and pages look (its matching is set from `matching`)
  std::vector<std::string> avoidFiles; // --avoid, in order; "none" drops the default list
  serve::ServeOptions serve;           // --port, --host, --open
};

// A command-line mistake: its message (without the program name), and whether to point to
// --help.
struct UsageError {
  std::string message;
  bool pointToHelp = true;
};

// Reads the arguments after the program name: "make" or "check" first selects that command;
// "--" ends the options; "-" is standard input.
std::optional<UsageError> parseArguments(const std::vector<std::string> &args, CommandLine *line);

// The help text.
std::string usage();

} // namespace labkit::wordsearch::cli

#endif
