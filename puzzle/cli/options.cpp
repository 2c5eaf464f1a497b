// Reading word_puzzle's arguments. The options that take a value are a table; the output
// formats and direction sets come from the library's tables, so that a new row there is a
// new choice here.
#include "options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace labkit::wordsearch::cli {

namespace {

// The help, with {solve}, {make} and {check} standing for the format flags each command takes,
// and {formats} for the lines that say what each format writes (both from the format table).
constexpr char kUsageTemplate[] =
    "Usage: word_puzzle [{solve}]\n"
    "                   [--lang L] [--accents A] [PAGE OPTIONS] [-o OUTPUT] [FILE]\n"
    "       word_puzzle make [--side N | --size CxR] [--shape SHAPE] [--seed S]\n"
    "                        [--directions D] [--case C] [--fill LETTERS] [--lang L]\n"
    "                        [--accents A] [--grid-accents A] [{make}]\n"
    "                        [--message TEXT] [--avoid FILE]... [PAGE OPTIONS]\n"
    "                        [-o OUTPUT] [FILE]\n"
    "       word_puzzle check [{check}] [--avoid FILE]... [--lang L] [--accents A]\n"
    "                         [-o OUTPUT] [FILE]\n"
    "       word_puzzle book [--quiet] [--avoid FILE]... [PAGE OPTIONS] -o BOOK.pdf MANIFEST\n"
    "       word_puzzle serve [--port N] [--host ADDR] [--open]\n"
    "\n"
    "Solves the word-search puzzle in FILE, or on standard input when FILE is absent or -.\n"
    "The puzzle is rows of letters, all as long ('.' for a hole of a shaped grid), one empty\n"
    "line, and then the words to find, one per line. A letter is what a reader sees as one\n"
    "character, in any script; letters match without regard to case, and the spaces, hyphens\n"
    "and apostrophes of a word are left out. Prints every place where each word reads: the\n"
    "row and column of its first letter (counted from 1) and the direction, in the order of\n"
    "rows, columns and directions (right, left, down, up, down-right, up-left, up-right,\n"
    "down-left); a one-letter word once per cell that holds it. Then the grid showing only\n"
    "the letters of the words found, or with a format flag the answer key in that format.\n"
    "  --lang L         the language (a code such as fr, pt-BR or zh-Hans) of the page texts\n"
    "                   (default: the locale's, where word_puzzle has its texts, otherwise\n"
    "                   English) and of the letters' rules: tr (or az) folds the dotted and\n"
    "                   dotless i apart, as Turkish does\n"
    "  --accents A      keep (the default: e and \u00e9 differ) or ignore (they match; \u00f1 "
    "stays\n"
    "                   \u00f1)\n"
    "\n"
    "make reads a word list, one word per line, and writes a puzzle in which every word\n"
    "occurs exactly once, in the form that word_puzzle solves.\n"
    "  --side N         the side of the grid (default: the smallest that fits comfortably)\n"
    "  --size CxR       a grid of C columns and R rows\n"
    "  --shape SHAPE    cut the grid to a shape: circle, diamond, heart, star or triangle,\n"
    "                   or a mask file (rows of # for a cell and . for a hole, or a PBM\n"
    "                   picture whose black pixels are the cells)\n"
    "  --seed S         the seed of the random choices: the same words, options and seed\n"
    "                   make the same puzzle (default: a new seed, printed on standard error)\n"
    "  --directions D   all (the default), straight (right and down), or forward (right,\n"
    "                   down, down-right and up-right)\n"
    "  --case C         the grid's letters in upper case (the default), lower or as-given\n"
    "  --grid-accents A keep (the default) or drop the accents of the grid's letters (\u00e9 is\n"
    "                   written e; \u00f1 stays \u00f1); the words keep theirs, and match\n"
    "                   ignoring accents (check such a puzzle with --accents ignore)\n"
    "  --fill LETTERS   the letters of the other cells (default: the words' own letters, the\n"
    "                   common ones more often)\n"
    "  --message TEXT   the first cells no word takes, in reading order, spell TEXT's letters\n"
    "  --avoid FILE     (make, check and book) a file of words, one a line, that no reading of\n"
    "                   the grid may spell; may be given again. A built-in list of offensive\n"
    "                   English words is added unless one of them is 'none'\n"
    "  --svg, ...       write the puzzle sheet in that format (see the formats below)\n"
    "\n"
    "check reads a puzzle (as the solver does) and audits it: how many times and where each\n"
    "word reads (missing, once, 2 times), the words of the avoid lists the grid spells, and\n"
    "the leftover letters in reading order (a hidden message); the last line is the verdict.\n"
    "The exit status is 0 when every word reads exactly once and nothing avoided is spelled,\n"
    "otherwise 1.\n"
    "  --json           write the audit as JSON instead\n"
    "\n"
    "The formats:\n"
    "{formats}"
    "\n"
    "book makes the puzzles a JSON manifest lists, on every core, into one PDF: a title page,\n"
    "the contents, a puzzle a page and the answers at the back, with page numbers and a\n"
    "gutter on the binding side. The manifest: {\"title\": \"...\", \"seed\": 42, \"paper\":\n"
    "\"6x9in\", \"puzzles\": [{\"title\": \"...\", \"words\": \"list.txt\", \"size\": \"15x15\",\n"
    "\"shape\": \"heart\", \"directions\": \"all\", \"seed\": 7}, ...]}; only \"puzzles\" and\n"
    "each puzzle's \"words\" (a file beside the manifest) are needed. The same manifest makes\n"
    "the same book. --quiet leaves out the progress line.\n"
    "\n"
    "serve runs the maker page, a web page for making puzzles (and its JSON API, described in\n"
    "the README), until interrupted; it prints its address first and a line per request.\n"
    "  --port N         the port (default: 8080; 0: a free one)\n"
    "  --host ADDR      the address to listen on (default: 127.0.0.1, this machine only)\n"
    "  --open           open the page in the desktop's browser (xdg-open)\n"
    "Its limits:\n"
    "{limits}"
    "\n"
    "Page options, for --pdf, --png and book (a PNG has 150 pixels an inch):\n"
    "  --paper P        a4, letter, a5, 6x9in or 8.5x11in (default: the locale's paper size\n"
    "                   where it is letter, otherwise a4)\n"
    "  --title TEXT     the title above the grid (default: Word search)\n"
    "  --name-line      a line for the player's name and the date under the title\n"
    "  --list-order O   the word list alphabetical (the default) or as given\n"
    "  --hide-list      leave the word list out\n"
    "  --large-print    letters of 18 points and more: the list takes more pages if need be\n"
    "  --font NAME      an installed font family (for one designed for readers with\n"
    "                   dyslexia: OpenDyslexic, Debian fonts-opendyslexic)\n"
    "  --key-style S    the answer key's words filled in colour (the default) or outlined,\n"
    "                   to photocopy in black and white\n"
    "  --key-dim-fill   the answer key's letters of no word in grey\n"
    "\n"
    "  -o, --output OUTPUT  write to the file OUTPUT instead of standard output; it is\n"
    "                   replaced only when the whole output is written\n"
    "  -h, --help       print this help and exit\n"
    "  -V, --version    print the version and exit\n";

// "a, b and c", or "a, b or c".
std::string listed(const std::vector<std::string_view> &items, const std::string &last) {
  // One item gives just that item, two give "a or b", and no items give "".
  std::string text;
  for (size_t k = 0; k < items.size(); ++k) {
    // The first item gets no separator and the last gets " last ". Every other item gets ", ", so
    // {"all", "straight", "forward"} with "or" gives "all, straight or forward".
    text += k == 0 ? "" : k + 1 == items.size() ? " " + last + " " : ", ";
    text += items[k];
  }
  return text;
}

bool parseNumber(const std::string &text, unsigned long long largest, unsigned long long *value) {
  // Only digits pass, so a sign, spaces or a trailing letter are refused before strtoull could
  // accept or wrap them. Leading zeros are accepted: "007" is 7.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  // errno is cleared first, because strtoull sets ERANGE only on overflow and leaves errno
  // untouched otherwise.
  errno = 0;
  *value = std::strtoull(text.c_str(), nullptr, 10);
  return errno == 0 && *value <= largest;
}

std::optional<UsageError> applySide(const std::string &value, CommandLine *line) {
  unsigned long long number = 0;
  // parseNumber accepts 0, so the zero is refused here.
  if (!parseNumber(value, kMaxSide, &number) || number == 0) {
    return UsageError{"invalid side '" + value + "' (expected a whole number from 1 to " +
                          std::to_string(kMaxSide) + ")",
                      false};
  }
  line->makeOptions.side = static_cast<int>(number);
  return std::nullopt;
}

std::optional<UsageError> applySeed(const std::string &value, CommandLine *line) {
  unsigned long long number = 0;
  // UINT64_MAX as the bound lets every 64-bit seed through and refuses only numbers too long for
  // strtoull.
  if (!parseNumber(value, UINT64_MAX, &number)) {
    return UsageError{"invalid seed '" + value + "' (expected a whole number from 0 to " +
                          std::to_string(UINT64_MAX) + ")",
                      false};
  }
  line->makeOptions.seed = number;
  // With seedGiven set, makeCommand keeps this seed instead of drawing a random one and does not
  // print it.
  line->seedGiven = true;
  return std::nullopt;
}

std::optional<UsageError> applyDirections(const std::string &value, CommandLine *line) {
  if (const DirectionSet *set = directionSetNamed(value)) {
    line->makeOptions.directions = *set;
    return std::nullopt;
  }
  // The expected names come from directionSets() in table order, so a new set shows up in this
  // message without a change here.
  std::vector<std::string_view> names;
  for (const DirectionSet &set : directionSets()) {
    names.push_back(set.name);
  }
  return UsageError{"invalid directions '" + value + "' (expected " + listed(names, "or") + ")",
                    false};
}

// "20x12": 20 columns, 12 rows.
std::optional<UsageError> applySize(const std::string &value, CommandLine *line) {
  const std::optional<Size> size = parseSize(value);
  if (!size) {
    return UsageError{"invalid size '" + value + "' (expected COLUMNSxROWS, each from 1 to " +
                          std::to_string(kMaxSide) + ")",
                      false};
  }
  // side takes the rows and columns takes the columns, so "20x12" stores side 12 and columns 20.
  line->makeOptions.side = size->rows;
  line->makeOptions.columns = size->columns;
  return std::nullopt;
}

std::optional<UsageError> applyShape(const std::string &value, CommandLine *line) {
  // The shape text is only stored here and is not checked at this point.
  line->shape = value;
  return std::nullopt;
}

std::optional<UsageError> applyCase(const std::string &value, CommandLine *line) {
  constexpr std::pair<std::string_view, LetterCase> kCases[] = {{"upper", LetterCase::kUpper},
                                                                {"lower", LetterCase::kLower},
                                                                {"as-given", LetterCase::kAsGiven}};
  // Matching is exact and case-sensitive, so "Upper" is refused.
  for (const auto &[name, letterCase] : kCases) {
    if (value == name) {
      line->makeOptions.letterCase = letterCase;
      return std::nullopt;
    }
  }
  return UsageError{"invalid case '" + value + "' (expected upper, lower or as-given)", false};
}

std::optional<UsageError> applyFill(const std::string &value, CommandLine *line) {
  // Any text other than the empty one is stored as given.
  if (value.empty()) {
    return UsageError{"the fill letters are empty", false};
  }
  line->makeOptions.fill = value;
  return std::nullopt;
}

std::optional<UsageError> applyLanguage(const std::string &value, CommandLine *line) {
  const std::optional<std::string> language = languageOfTag(value);
  if (!language) {
    return UsageError{
        "invalid language '" + value + "' (expected a code such as fr, tr or zh-Hans)", false};
  }
  // The Turkish folding is both set and cleared, so a later --lang en undoes an earlier --lang tr.
  line->matching.turkish = foldsTurkishI(*language);
  // The page language keeps the text exactly as typed, not the code languageOfTag returned.
  line->render.language = value;
  line->languageGiven = true;
  return std::nullopt;
}

// An option of two values: sets *second to whether value is the second; an error that names
// `what` for any other value.
std::optional<UsageError> chooseOf(const std::string &value, const std::string &what,
                                   const std::string &first, const std::string &second,
                                   bool *isSecond) {
  // *isSecond is written only on a valid value. Because it is always overwritten, the last valid
  // occurrence wins: "--accents ignore --accents keep" leaves accents kept.
  if (value != first && value != second) {
    return UsageError{
        "invalid " + what + " '" + value + "' (expected " + first + " or " + second + ")", false};
  }
  *isSecond = value == second;
  return std::nullopt;
}

std::optional<UsageError> applyAccents(const std::string &value, CommandLine *line) {
  return chooseOf(value, "accents", "keep", "ignore", &line->matching.ignoreAccents);
}

std::optional<UsageError> applyGridAccents(const std::string &value, CommandLine *line) {
  // "drop" sets gridWithoutAccents, which makeCommand then ORs into ignoreAccents.
  return chooseOf(value, "grid accents", "keep", "drop", &line->makeOptions.gridWithoutAccents);
}

std::optional<UsageError> applyOutput(const std::string &value, CommandLine *line) {
  if (value.empty()) {
    return UsageError{"the output file name is empty", false};
  }
  // A second -o or --output never gets here, because kExclusive refuses it first.
  line->output = value;
  return std::nullopt;
}

std::optional<UsageError> applyMessage(const std::string &value, CommandLine *line) {
  line->makeOptions.message = value;
  return std::nullopt;
}

std::optional<UsageError> applyPaper(const std::string &value, CommandLine *line) {
  // The expected names come from papers() in table order.
  if (paperNamed(value) == nullptr) {
    std::vector<std::string_view> names;
    for (const Paper &paper : papers()) {
      names.push_back(paper.name);
    }
    return UsageError{"unknown paper '" + value + "' (expected " + listed(names, "or") + ")",
                      false};
  }
  line->render.paper = value;
  return std::nullopt;
}

std::optional<UsageError> applyTitle(const std::string &value, CommandLine *line) {
  line->render.title = value;
  return std::nullopt;
}

std::optional<UsageError> applyListOrder(const std::string &value, CommandLine *line) {
  // "given" sets listInGivenOrder, and "alphabetical" clears it.
  return chooseOf(value, "list order", "alphabetical", "given", &line->render.listInGivenOrder);
}

std::optional<UsageError> applyFont(const std::string &value, CommandLine *line) {
  // The font is checked against the installed fonts while the arguments are read, before any page
  // is drawn.
  if (!isInstalledFont(value)) {
    return UsageError{"unknown font '" + value + "' (fc-list : family lists the fonts installed)",
                      false};
  }
  line->render.font = value;
  return std::nullopt;
}

std::optional<UsageError> applyKeyStyle(const std::string &value, CommandLine *line) {
  // "outline" sets outlinedKey, and "filled" clears it.
  return chooseOf(value, "key style", "filled", "outline", &line->render.outlinedKey);
}

std::optional<UsageError> applyPort(const std::string &value, CommandLine *line) {
  unsigned long long number = 0;
  // 0 is accepted.
  if (!parseNumber(value, 65535, &number)) {
    return UsageError{"invalid port '" + value + "' (expected a whole number from 0 to 65535)",
                      false};
  }
  line->serve.port = static_cast<int>(number);
  return std::nullopt;
}

std::optional<UsageError> applyHost(const std::string &value, CommandLine *line) {
  // Only the empty address is refused; no other check is made here.
  if (value.empty()) {
    return UsageError{"the address to listen on is empty", false};
  }
  line->serve.host = value;
  return std::nullopt;
}

std::optional<UsageError> applyAvoid(const std::string &value, CommandLine *line) {
  if (value.empty()) {
    return UsageError{"the avoid list's file name is empty", false};
  }
  // Files pile up in the order given, repeats included. avoidLists reads them in that order and
  // treats "none" there.
  line->avoidFiles.push_back(value);
  return std::nullopt;
}

// The options that take a value, as "--side N" or "--side=N", and the commands that take each.
struct ValueOption {
  std::string_view name;
  // valueOption tests this field with &, so each Command value must be a bit of its own.
  int commands; // Command values, or-ed
  std::optional<UsageError> (*apply)(const std::string &, CommandLine *);
};

constexpr int kMake = static_cast<int>(Command::kMake);
constexpr int kBook = static_cast<int>(Command::kBook);
constexpr int kServe = static_cast<int>(Command::kServe);
// The page options go to solve, make and book, but not to check or serve.
constexpr int kPictures = static_cast<int>(Command::kSolve) | kMake | kBook;
// Every command except serve.
constexpr int kAll =
    static_cast<int>(Command::kSolve) | kMake | static_cast<int>(Command::kCheck) | kBook;

// Each name may appear once, since valueOption takes the first row that matches. -o and --output
// share applyOutput, so conflictOf treats them as one option. A new row must also be named in
// kUsageTemplate, or the static_assert below stops the build.
constexpr ValueOption kValueOptions[] = {
    {"--side", kMake, applySide},
    {"--seed", kMake, applySeed},
    {"--directions", kMake, applyDirections},
    {"--size", kMake, applySize},
    {"--shape", kMake, applyShape},
    {"--case", kMake, applyCase},
    {"--fill", kMake, applyFill},
    {"--message", kMake, applyMessage},
    {"--avoid", kMake | static_cast<int>(Command::kCheck) | kBook, applyAvoid},
    {"--paper", kPictures, applyPaper},
    {"--title", kPictures, applyTitle},
    {"--list-order", kPictures, applyListOrder},
    {"--font", kPictures, applyFont},
    {"--key-style", static_cast<int>(Command::kSolve) | kBook, applyKeyStyle},
    {"--lang", kAll, applyLanguage},
    {"--accents", kAll, applyAccents},
    {"--grid-accents", kMake, applyGridAccents},
    {"-o", kAll, applyOutput},
    {"--output", kAll, applyOutput},
    {"--port", kServe, applyPort},
    {"--host", kServe, applyHost},
};

// True when text names option as an option ("--side N", "[-o OUTPUT]"), not only as a part
// of a longer one ("-o" in "--output").
constexpr bool namesOption(std::string_view text, std::string_view option) {
  // Digits are not part of a name, so a following digit ends the name.
  const auto partOfAName = [](char c) {
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  // Every occurrence is tried from the one just past the last. In "--output ... -o", the "-o"
  // inside "--output" fails because 'u' follows it, and the search moves on to the standalone
  // "-o".
  for (size_t at = text.find(option); at != std::string_view::npos;
       at = text.find(option, at + 1)) {
    const size_t end = at + option.size();
    // For "[-o OUTPUT]", '[' before and ' ' after make it a match.
    if ((at == 0 || !partOfAName(text[at - 1])) &&
        (end == text.size() || !partOfAName(text[end]))) {
      return true;
    }
  }
  return false;
}

// Every option that takes a value is in the help (until the help is made from the table).
constexpr bool helpNamesEveryValueOption() {
  // This runs at compile time over the template text, before {solve} and the other fields are
  // filled in.
  return std::all_of(
      std::begin(kValueOptions), std::end(kValueOptions),
      [](const ValueOption &option) { return namesOption(kUsageTemplate, option.name); });
}
// The build fails when a row of kValueOptions is not named in the help.
static_assert(helpNamesEveryValueOption(), "an option of kValueOptions is missing from the help");

using Apply = std::optional<UsageError> (*)(const std::string &, CommandLine *);

// Options that would silently undo each other: pairs that cannot be given together, and
// options that cannot be given twice (paired with themselves).
constexpr std::pair<Apply, Apply> kExclusive[] = {
    {applySide, applySize},
    {applyOutput, applyOutput},
};

// Why option cannot follow the options given before it; nothing when it can.
std::optional<UsageError> conflictOf(const ValueOption &option,
                                     const std::vector<const ValueOption *> &given) {
  for (const ValueOption *earlier : given) {
    // The pairs are compared by function pointer, not by name. So "-o a --output b" is caught too,
    // and reported as "options '-o' and '--output' cannot be given together", since the names
    // differ.
    for (const auto &[first, second] : kExclusive) {
      if ((earlier->apply == first && option.apply == second) ||
          (earlier->apply == second && option.apply == first)) {
        // The same name twice reads as "given twice", and any other pairing as "cannot be given
        // together".
        return UsageError{earlier->name == option.name
                              ? "option '" + std::string(option.name) + "' given twice"
                              : "options '" + std::string(earlier->name) + "' and '" +
                                    std::string(option.name) + "' cannot be given together"};
      }
    }
  }
  // The list of earlier options may be empty, as for the first option given, and then nothing is
  // in conflict.
  return std::nullopt;
}

const ValueOption *valueOption(const std::string &option, Command command) {
  const auto *row = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                 [&](const ValueOption &r) { return r.name == option; });
  // nullptr comes back both for an unknown name and for an option of another command. Either way
  // parseArguments passes the argument to applyFlag, which reports it as unrecognized: "--side"
  // under check, for example.
  return row != std::end(kValueOptions) && (row->commands & static_cast<int>(command)) != 0
             ? row
             : nullptr;
}

// A format's flag: "--svg"; plain text, the default, has none.
std::string flagOf(const FormatInfo &format) {
  // Since plain text has no flag, it is never listed and never chosen by a flag: it is what
  // line->format holds when no format flag is given.
  return format.format == Format::kText ? "" : "--" + std::string(format.name);
}

// The formats a command can write: for make, those with a puzzle sheet; for check, those
// with an audit report; for solve, every one (the answer key).
std::vector<const FormatInfo *> choosableFormats(Command command) {
  std::vector<const FormatInfo *> choosable;
  for (const FormatInfo &format : formats()) {
    // solve takes every format that has a flag. book and serve take none, so a format flag under
    // them is unrecognized.
    const bool writes = command == Command::kMake    ? format.hasSheet
                        : command == Command::kCheck ? format.hasAudit
                                                     : command == Command::kSolve;
    if (!flagOf(format).empty() && writes) {
      choosable.push_back(&format);
    }
  }
  return choosable;
}

// "--svg | --html | ...": the format flags a command takes.
std::string formatFlags(Command command) {
  std::string flags;
  for (const FormatInfo *format : choosableFormats(command)) {
    // A command with no choosable formats gets "".
    flags += (flags.empty() ? "" : " | ") + flagOf(*format);
  }
  return flags;
}

// A line per format: its flag and what it writes.
std::string formatLines() {
  std::string lines;
  for (const FormatInfo &format : formats()) {
    const std::string flag = flagOf(format);
    if (!flag.empty()) {
      // The flag is padded to 17 characters so that, after the two leading spaces, every
      // description starts in the same column as the option lines of the help: "--svg" gets 12
      // spaces.
      lines += "  " + flag + std::string(17 - flag.size(), ' ') + std::string(format.what) +
               (format.binary ? " (to a file)" : "") + "\n";
    }
  }
  return lines;
}

// Applies one option without a value.
std::optional<UsageError> applyFlag(const std::string &option, CommandLine *line) {
  // Help and version are accepted under every command.
  if (option == "-h" || option == "--help") {
    line->help = true;
    return std::nullopt;
  }
  if (option == "-V" || option == "--version") {
    line->version = true;
    return std::nullopt;
  }
  // --quiet and --open are flags only for their own command. Under any other command they fall
  // through and end up unrecognized.
  if (option == "--quiet" && line->command == Command::kBook) {
    line->quiet = true;
    return std::nullopt;
  }
  if (option == "--open" && line->command == Command::kServe) {
    line->serve.open = true;
    return std::nullopt;
  }
  constexpr std::pair<std::string_view, bool RenderOptions::*> kPageFlags[] = {
      {"--name-line", &RenderOptions::nameLine},
      {"--hide-list", &RenderOptions::hideList},
      {"--large-print", &RenderOptions::largePrint},
      {"--key-dim-fill", &RenderOptions::dimFill}};
  for (const auto &[flag, member] : kPageFlags) {
    // The page flags are refused under check and serve, and taken under solve, make and book.
    if (option == flag && line->command != Command::kCheck && line->command != Command::kServe) {
      line->render.*member = true;
      return std::nullopt;
    }
  }
  // Any other text starting with '-' must be a format flag the command can write. Otherwise it is
  // unrecognized.
  const std::vector<const FormatInfo *> choosable = choosableFormats(line->command);
  const auto chosen = std::find_if(choosable.begin(), choosable.end(),
                                   [&](const FormatInfo *f) { return flagOf(*f) == option; });
  if (chosen == choosable.end()) {
    return UsageError{"unrecognized option '" + option + "'"};
  }
  // Repeating the same format flag is accepted, and so is the first choice made from kText. A
  // second, different format flag is an error: "--svg --pdf" asks to choose one of the command's
  // flags, joined with "and".
  if (line->format != Format::kText && line->format != (*chosen)->format) {
    std::vector<std::string> flags;
    flags.reserve(choosable.size());
    for (const FormatInfo *format : choosable) {
      flags.push_back(flagOf(*format));
    }
    return UsageError{"choose one of " + listed({flags.begin(), flags.end()}, "and")};
  }
  line->format = (*chosen)->format;
  return std::nullopt;
}

} // namespace

std::string usage() {
  // Every field must appear in the template: find would give npos, and replace would then throw
  // std::out_of_range. Only the first occurrence of each field is replaced.
  std::string text = kUsageTemplate;
  const std::pair<std::string_view, std::string> fields[] = {
      {"{solve}", formatFlags(Command::kSolve)},
      {"{make}", formatFlags(Command::kMake)},
      {"{check}", formatFlags(Command::kCheck)},
      {"{formats}", formatLines()},
      {"{limits}", serve::limitsHelp()}};
  for (const auto &[field, value] : fields) {
    text.replace(text.find(field), field.size(), value);
  }
  return text;
}

std::optional<UsageError> parseArguments(const std::vector<std::string> &args, CommandLine *line) {
  // With no arguments, first is "", which matches no command and so means solve.
  const std::string first = args.empty() ? "" : args[0];
  if (first == "solve") { // (a file of that name is still ./solve)
    return UsageError{"'solve' is not a command: solving is the default, as in 'word_puzzle FILE'"};
  }
  constexpr std::pair<std::string_view, Command> kCommands[] = {{"make", Command::kMake},
                                                                {"check", Command::kCheck},
                                                                {"book", Command::kBook},
                                                                {"serve", Command::kServe}};
  const auto *named =
      std::find_if(std::begin(kCommands), std::end(kCommands),
                   [&first](const auto &command) { return command.first == first; });
  // Without a command word, the first argument is not skipped and is read like any other: a file
  // name or an option.
  line->command = named == std::end(kCommands) ? Command::kSolve : named->second;
  bool optionsEnded = false;
  std::vector<const ValueOption *> given;
  // The command word, when there is one, is skipped.
  for (size_t i = line->command == Command::kSolve ? 0 : 1; i < args.size(); ++i) {
    const std::string &arg = args[i];
    // "--side=12" is looked up as "--side" with the value "12". Without '=', substr takes the
    // whole argument.
    const size_t equals = arg.find('=');
    const ValueOption *withValue = valueOption(arg.substr(0, equals), line->command);
    std::optional<UsageError> error;
    // A positional argument is anything after "--", a lone "-" (standard input), "", or text not
    // starting with '-'. A second one, or any one under serve, is an error.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      error = line->input || line->command == Command::kServe
                  ? UsageError{"too many arguments: '" + arg + "'"}
                  : error;
      line->input = arg;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (withValue == nullptr) {
      error = applyFlag(arg, line);
    } else if (auto conflict = conflictOf(*withValue, given)) {
      error = conflict;
    } else if (equals != std::string::npos) {
      // "--fill=" passes an empty value, which each apply function judges for itself.
      error = withValue->apply(arg.substr(equals + 1), line);
    } else if (i + 1 < args.size()) {
      // The next argument is taken as the value even when it starts with '-': "--title -x" sets
      // the title to "-x".
      error = withValue->apply(args[++i], line);
    } else {
      error = UsageError{"option '" + std::string(withValue->name) + "' requires an argument"};
    }
    if (error) {
      return error;
    }
    // Only value options that were applied are recorded for conflictOf. An argument that names one
    // but comes after "--" is a file name, not an option.
    if (withValue != nullptr && !optionsEnded) {
      given.push_back(withValue);
    }
  }
  return std::nullopt;
}

} // namespace labkit::wordsearch::cli
