// word_puzzle check [PUZZLE]: audits a puzzle and reports what it finds; exit status 0 when
// every word reads once and nothing avoided is spelled.
#include "commands.h"

namespace labkit::wordsearch::cli {

std::optional<WordList> avoidLists(const CommandLine &line) {
  WordList avoid;
  bool withDefault = true;
  for (const std::string &file : line.avoidFiles) {
    if (file == "none") {
      withDefault = false;
      continue;
    }
    const Result<WordList> words = readWordListFile(file);
    if (!words) {
      printError(words.error().message);
      return std::nullopt;
    }
    avoid.insert(avoid.end(), words->begin(), words->end());
  }
  if (withDefault) {
    avoid.insert(avoid.end(), defaultAvoidList().begin(), defaultAvoidList().end());
  }
  return avoid;
}

int checkCommand(const CommandLine &line) {
  const std::optional<WordList> avoid = avoidLists(line);
  if (!avoid) {
    return 1;
  }
  const std::optional<Puzzle> puzzle = readInput(line, "the puzzle", readPuzzle);
  if (!puzzle) {
    return 1;
  }
  const Audit audit = auditPuzzle(*puzzle, *avoid, line.matching);
  const int written = finishWith(line, renderAudit(audit, line.format).value());
  return written != 0 || !passes(audit) ? 1 : 0;
}

} // namespace labkit::wordsearch::cli
