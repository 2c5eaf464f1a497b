// Writing the output: to standard output, or to a file through a temporary one.
#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace labkit::wordsearch::cli {

namespace {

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

bool fullyWritten(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno != EINTR) {
      return false;
    }
    done += written > 0 ? static_cast<size_t>(written) : 0;
  }
  return true;
}

} // namespace

StreamedOutput::StreamedOutput(std::optional<std::string> path) : path_(std::move(path)) {
  if (!path_) {
    return;
  }
  temporary_ = temporaryPattern(*path_);
  fd_ = mkstemp(temporary_.data());
  if (fd_ < 0) {
    fail();
  }
}

StreamedOutput::~StreamedOutput() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temporary_.c_str());
  }
}

bool StreamedOutput::write(std::string_view bytes) {
  if (failed_) {
    return false;
  }
  // (Output lost to a full disk is a failure; a reader that went away needs no message.)
  const bool written = path_ ? fullyWritten(fd_, bytes)
                             : std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  if (!written) {
    fail();
  }
  return written;
}

void StreamedOutput::fail() {
  if (!failed_) {
    failed_ = true;
    failure_ = errno;
  }
}

bool StreamedOutput::finish(std::string *error) {
  if (!path_) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      fail();
    }
    if (failed_) {
      *error = failure_ == EPIPE ? "" : "cannot write standard output";
    }
    return !failed_;
  }
  if (!failed_ && fchmod(fd_, newFileMode()) != 0) {
    fail();
  }
  const int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0) {
    fail();
  }
  if (!failed_ && std::rename(temporary_.c_str(), path_->c_str()) != 0) {
    fail();
  }
  if (failed_) {
    *error = *path_ + ": " + std::strerror(failure_);
    if (fd >= 0) {
      ::unlink(temporary_.c_str());
    }
    return false;
  }
  return true;
}

} // namespace labkit::wordsearch::cli
