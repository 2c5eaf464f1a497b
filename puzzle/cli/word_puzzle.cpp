// word_puzzle: solves word-search puzzles and makes them. This file reads the command line
// and hands over to a command; the work is the library's.
#include "commands.h"
#include "output.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace labkit::wordsearch::cli {

void printError(const std::string &message) {
  // (Messages quote words and file names, which a terminal would otherwise obey.)
  const std::string shown = isatty(STDERR_FILENO) != 0 ? terminalText(message) : message;
  std::fprintf(stderr, "word_puzzle: %s\n", shown.c_str());
}

void warnOfWidePlayGrid(const Grid &grid) {
  constexpr int kColumnsAPhoneShows = 40; // (of the play page's least cells, for a finger)
  if (grid.columns() > kColumnsAPhoneShows) {
    printError("the grid is " + std::to_string(grid.columns()) +
               " cells wide: on a phone, the play page shows part of it and scrolls");
  }
}

int finishOutput(StreamedOutput *output) {
  std::string error;
  if (output->finish(&error)) {
    return 0;
  }
  if (!error.empty()) {
    printError(error);
  }
  return 1;
}

int finishWith(const CommandLine &line, const std::string &text) {
  StreamedOutput output(line.output);
  output.write(text);
  return finishOutput(&output);
}

bool cannotPrint(const CommandLine &line, const Puzzle &puzzle) {
  if (!formatInfo(line.format)->binary) {
    return false;
  }
  const std::optional<std::string> problem = printProblem(puzzle, line.render);
  if (problem) {
    printError(*problem);
  }
  return problem.has_value();
}

namespace {

// The hint for an input that reads as the other kind.
std::string mixupHint(Mixup mixup, const std::string &file) {
  switch (mixup) {
  case Mixup::kWordListForPuzzle:
    return "; this looks like a word list: to make a puzzle of it, run 'word_puzzle make " + file +
           "'";
  case Mixup::kPuzzleForWordList:
    return "; to solve it, run 'word_puzzle " + file + "'";
  case Mixup::kNone:
    break;
  }
  return "";
}

} // namespace

std::string inputName(const CommandLine &line) {
  return !line.input || *line.input == "-" ? "stdin" : *line.input;
}

std::FILE *openInput(const CommandLine &line, const std::string &what) {
  if (inputName(line) != "stdin") {
    std::FILE *in = std::fopen(line.input->c_str(), "r");
    if (in == nullptr) {
      printError(*line.input + ": " + std::strerror(errno));
    }
    return in;
  }
  if (isatty(STDIN_FILENO) != 0) {
    printError("reading " + what + " from standard input (end it with Ctrl-D)");
  }
  return stdin;
}

void closeInput(const CommandLine &line, std::FILE *in) {
  if (inputName(line) != "stdin") {
    std::fclose(in);
  }
}

void printReadError(const CommandLine &line, const Error &error) {
  const std::string name = inputName(line);
  printError(error.message + mixupHint(error.mixup, name == "stdin" ? "FILE" : name));
}

namespace {

// "letter" where the locale's paper (LC_PAPER) is US letter, 216 by 279 mm; otherwise "a4".
std::string localePaper() {
  if (std::setlocale(LC_PAPER, "") == nullptr) {
    return "a4";
  }
  // (glibc gives these two as numbers in the place of the pointer.)
  const auto millimetres = [](nl_item item) {
    const char *value = nl_langinfo(item);
    unsigned int number = 0;
    std::memcpy(&number, &value, sizeof number);
    return number;
  };
  const bool letter = millimetres(_NL_PAPER_WIDTH) == 216 && millimetres(_NL_PAPER_HEIGHT) == 279;
  std::setlocale(LC_PAPER, "C");
  return letter ? "letter" : "a4";
}

// The page language of the locale's messages (LC_ALL, else LC_MESSAGES, else LANG, as the C
// library resolves them), where word_puzzle has its texts; "" (English) otherwise.
std::string localeLanguage() {
  for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char *name = std::getenv(variable);
    if (name != nullptr && *name != '\0') {
      const PageLanguage *language = pageLanguage(name);
      return language != nullptr ? std::string(language->code) : "";
    }
  }
  return "";
}

// Says, once, that the page is in English when --lang names a language that word_puzzle has no
// texts for (its letters' rules and order still apply).
void noteEnglishPage(const CommandLine &line) {
  const bool writesPageTexts =
      line.command == Command::kBook || formatInfo(line.format)->hasPageTexts;
  if (line.languageGiven && writesPageTexts && pageLanguage(line.render.language) == nullptr) {
    printError("no page text for '" + line.render.language + "'; the page is in English");
  }
}

// True, after saying so, when the output file is the input, by whatever name: writing it
// would lose what is read.
bool outputReplacesInput(const CommandLine &line) {
  struct stat output {};
  if (!line.output || ::stat(line.output->c_str(), &output) != 0 || !S_ISREG(output.st_mode)) {
    return false;
  }
  struct stat input {};
  const bool read = inputName(line) == "stdin" ? ::fstat(STDIN_FILENO, &input) == 0
                                               : ::stat(line.input->c_str(), &input) == 0;
  if (!read || input.st_dev != output.st_dev || input.st_ino != output.st_ino) {
    return false;
  }
  printError(*line.output + ": the output would replace the input");
  return true;
}

// A PDF or PNG sent to a terminal would only garble it.
bool binaryToTerminal(const CommandLine &line) {
  return formatInfo(line.format)->binary && !line.output && isatty(STDOUT_FILENO) != 0;
}

int run(int argc, char *argv[]) {
  CommandLine line;
  line.render.paper = localePaper();
  line.render.language = localeLanguage();
  if (auto error = parseArguments(std::vector<std::string>(argv + 1, argv + argc), &line)) {
    printError(error->message);
    if (error->pointToHelp) {
      std::fputs("Try 'word_puzzle --help' for more information.\n", stderr);
    }
    return 1;
  }
  if (line.help || line.version) {
    line.output.reset(); // help and version always go to standard output
    return finishWith(line, line.help ? usage() : "word_puzzle (labkit) " LABKIT_VERSION "\n");
  }
  if (line.command == Command::kServe) {
    return serve::serve(line.serve);
  }
  if (line.command == Command::kBook) {
    line.format = Format::kPdf;
  }
  if (binaryToTerminal(line)) {
    printError("a " + std::string(formatInfo(line.format)->name) +
               " is not written to a terminal; write it to a file with -o FILE");
    return 1;
  }
  if (outputReplacesInput(line)) {
    return 1;
  }
  noteEnglishPage(line);
  line.render.matching = line.matching;
  switch (line.command) {
  case Command::kMake:
    return makeCommand(line);
  case Command::kCheck:
    return checkCommand(line);
  case Command::kBook:
    return bookCommand(line);
  case Command::kSolve:
  case Command::kServe:
    break;
  }
  return solveCommand(line);
}

} // namespace

} // namespace labkit::wordsearch::cli

int main(int argc, char *argv[]) {
  try {
    return labkit::wordsearch::cli::run(argc, argv);
  } catch (const std::bad_alloc &) {
    std::fputs("word_puzzle: out of memory\n", stderr);
    return 1;
  } catch (const std::length_error &error) {
    std::fprintf(stderr, "word_puzzle: %s\n", error.what());
    return 1;
  }
}
