// Where word_puzzle's output goes: standard output, or a file that is replaced only when the
// whole output is written.
#ifndef LABKIT_WORDSEARCH_CLI_OUTPUT_H
#define LABKIT_WORDSEARCH_CLI_OUTPUT_H

#include <optional>
#include <string>
#include <string_view>

namespace labkit::wordsearch::cli {

// Output written in pieces as it is made: to standard output (no path), or into a temporary
// file beside path that finish() renames into place, so that a failed run leaves no partial
// file and the file that was there stays whole (the temporary file is removed when the
// output is not finished).
class StreamedOutput {
public:
  explicit StreamedOutput(std::optional<std::string> path);
  ~StreamedOutput();
  StreamedOutput(const StreamedOutput &) = delete;
  StreamedOutput &operator=(const StreamedOutput &) = delete;

  // Writes the bytes; false once anything has failed (nothing more is written then).
  bool write(std::string_view bytes);
  // Completes the output. On failure returns false and sets *error to "<path>: <reason>" (""
  // when standard output was closed by its reader: nothing to say).
  bool finish(std::string *error);

private:
  void fail(); // notes errno as the reason, unless something failed before

  std::optional<std::string> path_;
  std::string temporary_;
  int fd_ = -1;
  int failure_ = 0; // the errno of the first failure
  bool failed_ = false;
};

} // namespace labkit::wordsearch::cli

#endif
