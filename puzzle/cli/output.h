// Where word_puzzle's output goes: standard output, or a file that is replaced only when the
// whole output is written.
#ifndef LABKIT_WORDSEARCH_CLI_OUTPUT_H
#define LABKIT_WORDSEARCH_CLI_OUTPUT_H

#include <optional>
#include <string>

namespace labkit::wordsearch::cli {

// Writes text to standard output (no path) or to the file at path: into a temporary file
// beside it, renamed into place once complete, so that a failed run leaves no partial file
// and the file that was there stays whole. On failure returns false and sets *error to
// "<path>: <reason>" ("" when standard output was closed by its reader: nothing to say).
bool writeOutput(const std::optional<std::string> &path, const std::string &text,
                 std::string *error);

} // namespace labkit::wordsearch::cli

#endif
