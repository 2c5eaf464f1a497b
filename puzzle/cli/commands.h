// word_puzzle's commands: each reads its input, does its work through the library and writes
// its output, printing any error as one line. Each returns the exit status.
#ifndef LABKIT_WORDSEARCH_CLI_COMMANDS_H
#define LABKIT_WORDSEARCH_CLI_COMMANDS_H

#include "options.h"
#include "output.h"

#include <cstdio>
#include <optional>
#include <string>

namespace labkit::wordsearch::cli {

int solveCommand(const CommandLine &line);
int makeCommand(CommandLine line);
int checkCommand(const CommandLine &line);
int bookCommand(CommandLine line);

// The command line's hint for a puzzle the library could not make: the option that would make
// it (" (--side 10)", " (name other fill letters with --fill)"), or "".
std::string makeHint(const Error &error);

// The avoid lists the command line names: the files given with --avoid, and the library's own
// list unless one of them is "none"; nothing after printing why a file could not be read.
std::optional<WordList> avoidLists(const CommandLine &line);

// Prints "word_puzzle: <message>" on standard error.
void printError(const std::string &message);

// Tells, on standard error, that a play page of a grid wider than a phone shows will scroll.
void warnOfWidePlayGrid(const Grid &grid);

// Completes output written in pieces, printing why it failed; the exit status.
int finishOutput(StreamedOutput *output);

// Writes the output where the command line says; the exit status.
int finishWith(const CommandLine &line, const std::string &text);

// Why the puzzle cannot be written as the command line asks (a page format's limits), after
// printing it; false when it can.
bool cannotPrint(const CommandLine &line, const Puzzle &puzzle);

// The input's name in messages: the file, or "stdin" for none or -.
std::string inputName(const CommandLine &line);

// The command's input, open; nullptr after printing why it cannot be opened. Tells a person
// at a terminal what is being read from standard input (`what`: "the puzzle").
std::FILE *openInput(const CommandLine &line, const std::string &what);
void closeInput(const CommandLine &line, std::FILE *in);

// Prints a reading error, with a hint where the input reads as the other kind.
void printReadError(const CommandLine &line, const Error &error);

// Reads the command's input with read; nothing after printing why it could not be read.
template <typename T>
std::optional<T> readInput(const CommandLine &line, const std::string &what,
                           Result<T> (*read)(std::FILE *, const std::string &)) {
  std::FILE *in = openInput(line, what);
  if (in == nullptr) {
    return std::nullopt;
  }
  Result<T> result = read(in, inputName(line));
  closeInput(line, in);
  if (!result) {
    printReadError(line, result.error());
    return std::nullopt;
  }
  return std::move(*result);
}

} // namespace labkit::wordsearch::cli

#endif
