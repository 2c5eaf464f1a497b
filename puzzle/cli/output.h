// Where word_puzzle's output goes: standard output, or a file that is replaced only when the
// whole output is written.
#ifndef LABKIT_WORDSEARCH_CLI_OUTPUT_H
#define LABKIT_WORDSEARCH_CLI_OUTPUT_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace labkit::wordsearch::cli {

// Output written in pieces as it is made: to standard output (no path), or into a temporary
// file beside the file that finish() renames into place, so that a failed run leaves no
// partial file and the file that was there stays whole (the temporary file is removed when
// the output is not finished). A symbolic link is followed to its file, which is replaced,
// and a replaced file keeps its mode and, where the process may give it, its owner. What is
// not a regular file (a device such as /dev/null, a FIFO) is written into as it is.
// Standard output at a terminal shows control characters rather than obey them, unless the
// writer shows them itself (kAsWritten).
class StreamedOutput {
public:
  enum class AtTerminal : uint8_t { kShowControls, kAsWritten };

  explicit StreamedOutput(std::optional<std::string> path,
                          AtTerminal atTerminal = AtTerminal::kShowControls);
  ~StreamedOutput();
  StreamedOutput(const StreamedOutput &) = delete;
  StreamedOutput &operator=(const StreamedOutput &) = delete;

  // Writes the bytes; false once anything has failed (nothing more is written then).
  bool write(std::string_view bytes);
  // Completes the output. On failure returns false and sets *error to "<path>: <reason>" (""
  // when standard output was closed by its reader: nothing to say).
  bool finish(std::string *error);

private:
  void openDirectly();
  void openTemporary(const struct stat *replaced); // the file replaced, or nullptr for none
  void takeOverOwnerAndMode();
  bool writeShown(std::string_view bytes); // to standard output, controls shown
  void fail(); // notes errno as the reason, unless something failed before

  std::optional<std::string> path_;
  std::string target_; // path with its symbolic links followed
  std::string temporary_;
  bool writesInPlace_ = false;
  bool showsControls_ = false; // standard output at a terminal
  std::string held_;           // the first byte of a character that the next piece completes
  mode_t mode_ = 0;
  std::optional<uid_t> owner_; // the replaced file's owner and group
  gid_t group_ = 0;
  int fd_ = -1;
  int failure_ = 0; // the errno of the first failure
  bool failed_ = false;
};

} // namespace labkit::wordsearch::cli

#endif
