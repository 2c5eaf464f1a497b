// Reading a word-search puzzle: the grid, an empty line, then the words.
#ifndef LABKIT_PUZZLE_READER_H
#define LABKIT_PUZZLE_READER_H

#include <cstdio>
#include <string>
#include <vector>

struct Puzzle {
  std::vector<std::string> rows;  // the grid as given: side rows of side letters
  std::vector<std::string> words; // as given, blank lines left out
};

// The largest grid side accepted; the search tables grow with its square.
constexpr size_t kMaxSide = 5000;

// Reads a puzzle from in: N lines of N letters (N >= 1), one empty line, then one word per
// line, blank lines among them ignored. Line ends may be "\n" or "\r\n". On bad input returns
// false and sets *error to "<name>:<line>: <what is wrong>" (or "<name>: <what is wrong>").
// Throws std::bad_alloc when memory runs out.
bool readPuzzle(std::FILE *in, const std::string &name, Puzzle *puzzle, std::string *error);

// A list of words to make a puzzle of, with the line each word stands on.
struct WordList {
  std::vector<std::string> words; // as given
  std::vector<long> lines;
};

// Reads one word per line from in; blank lines are ignored, line ends may be "\n" or "\r\n".
// Every other byte must be a letter. On bad input returns false and sets *error to
// "<name>:<line>: <what is wrong>" (or "<name>: <what is wrong>"). Throws std::bad_alloc when
// memory runs out.
bool readWordList(std::FILE *in, const std::string &name, WordList *list, std::string *error);

#endif
