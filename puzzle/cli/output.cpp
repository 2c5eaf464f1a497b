// Writing the output whole: to standard output, or to a file through a temporary one.
#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace labkit::wordsearch::cli {

namespace {

// Output lost to a full disk is a failure; a reader that went away needs no message.
bool writeStandardOutput(const std::string &text, std::string *error) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    *error = errno == EPIPE ? "" : "cannot write standard output";
    return false;
  }
  return true;
}

// "dir/.name.XXXXXX" for "dir/name": hidden, and on the same file system as the target.
std::string temporaryPattern(const std::string &path) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".XXXXXX";
}

// The permissions a new file gets from the process's umask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool fullyWritten(int fd, const std::string &text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno != EINTR) {
      return false;
    }
    done += written > 0 ? static_cast<size_t>(written) : 0;
  }
  return true;
}

bool writeFile(const std::string &path, const std::string &text, std::string *error) {
  std::string temporary = temporaryPattern(path);
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = fullyWritten(fd, text) && fchmod(fd, newFileMode()) == 0;
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    *error = path + ": " + std::strerror(!written ? writeErrno : errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

} // namespace

bool writeOutput(const std::optional<std::string> &path, const std::string &text,
                 std::string *error) {
  return path ? writeFile(*path, text, error) : writeStandardOutput(text, error);
}

} // namespace labkit::wordsearch::cli
