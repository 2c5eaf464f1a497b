// Rendering: the formats a puzzle, its answers or its audit are written in, and how they look.
// The writers take the solution they draw; they never solve.
#ifndef LABKIT_WORDSEARCH_RENDER_H
#define LABKIT_WORDSEARCH_RENDER_H

#include "wordsearch_model.h"

#include <functional>
#include <string>
#include <string_view>

namespace labkit::wordsearch {

// The output formats; formats() says what each can write.
enum class Format {
  kText, // the answers and the grid of found letters; the puzzle as readPuzzle reads it
  kSvg,  // a picture: the answer key, or the puzzle sheet
  kHtml, // a web page around the picture, ready to print
  kJson, // the answers, for tools (no sheet)
  kIpuz, // the puzzle with its answers in the ipuz word-search format, for puzzle programs
  kPlay, // a web page to play the puzzle on, by pointer, touch, keyboard or screen reader
  kPdf,  // a printed page (the key, or the sheet with a header and the word list), as PDF
  kPng,  // the same page as a PNG picture
};

// How a sheet or key looks.
struct RenderOptions {
  bool highlight = false; // text: every letter, the found ones in colour, for a terminal
  // Printed pages (PDF, PNG):
  std::string paper = "a4";      // a4, letter, a5, 6x9in or 8.5x11in; another is an Error
  std::string title;             // "": "Word search"
  bool nameLine = false;         // a "Name: ____ Date: ____" line under the title
  bool listInGivenOrder = false; // the word list as given, not alphabetical
  bool hideList = false;         // no word list
  bool largePrint = false;       // letters of at least 18 points; more pages, not smaller ones
  std::string font;              // an installed font family (else an Error); "": DejaVu Sans
  bool outlinedKey = false;      // the key's capsules outlined in black, not filled in colour
  bool dimFill = false;          // the key's letters of no word in grey
  // The sheets that hold the answers (ipuz, play, the instructions of a printed page) find
  // them as this says.
  Matching matching;
  // The pages' language, a BCP 47 code ("fr"): their texts (English for a language without page
  // texts), their direction and CJK face, and the word list's alphabetical order; "": English.
  std::string language;
};

// Where output goes as it is made, a piece at a time: true when the piece was taken, false to
// stop.
using ByteSink = std::function<bool(std::string_view)>;

// text with its control characters shown, so that a terminal shows them rather than obeys
// them: ESC as \e, the other C0 characters (but tab and newline) and DEL as \x07, the C1
// characters as \u009b.
std::string terminalText(std::string_view text);

} // namespace labkit::wordsearch

#endif
