// Writing the output: to standard output, or to a file through a temporary one.
#include "output.h"

#include "labkit/wordsearch.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace labkit::wordsearch::cli {

namespace {

// "dir/.name.XXXXXX" for "dir/name": hidden, and on the same file system as the target.
std::string temporaryPattern(const std::string &path) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".XXXXXX";
}

// The file that path names, its symbolic links followed: the file itself where it exists,
// otherwise the end of the chain of links (each read from its link's folder), a file to make.
std::string followedLinks(const std::string &path) {
  std::error_code missing;
  const std::filesystem::path existing = std::filesystem::canonical(path, missing);
  if (!missing) {
    return existing.string();
  }
  constexpr int kMaxLinks = 40; // (as the kernel follows)
  std::filesystem::path file = path;
  for (int k = 0; k < kMaxLinks && std::filesystem::is_symlink(file); ++k) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(file, error);
    if (error) {
      break;
    }
    file = file.parent_path() / target;
  }
  return file.string();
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

StreamedOutput::StreamedOutput(std::optional<std::string> path, AtTerminal atTerminal)
    : path_(std::move(path)) {
  if (!path_) {
    showsControls_ = atTerminal == AtTerminal::kShowControls && isatty(STDOUT_FILENO) != 0;
    return;
  }
  struct stat status {};
  const bool exists = ::stat(path_->c_str(), &status) == 0;
  const bool namesAFolder = path_->back() == '/' && errno == ENOENT;
  if ((exists && S_ISDIR(status.st_mode)) || (!exists && namesAFolder)) {
    errno = EISDIR;
    fail();
  } else if (exists && !S_ISREG(status.st_mode)) {
    // (A device, a FIFO or a socket is written into: replacing it would break what it is.)
    target_ = *path_;
    openDirectly();
  } else {
    target_ = followedLinks(*path_);
    openTemporary(exists ? &status : nullptr);
  }
}

void StreamedOutput::openDirectly() {
  writesInPlace_ = true;
  fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) {
    fail();
  }
}

void StreamedOutput::openTemporary(const struct stat *replaced) {
  if (replaced != nullptr) {
    mode_ = replaced->st_mode & 07777;
    owner_ = replaced->st_uid;
    group_ = replaced->st_gid;
  } else {
    mode_ = newFileMode();
  }
  temporary_ = temporaryPattern(target_);
  fd_ = mkstemp(temporary_.data());
  if (fd_ < 0) {
    fail();
  }
}

StreamedOutput::~StreamedOutput() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!writesInPlace_) {
      ::unlink(temporary_.c_str());
    }
  }
}

bool StreamedOutput::write(std::string_view bytes) {
  if (failed_) {
    return false;
  }
  if (showsControls_) {
    return writeShown(bytes);
  }
  // (Output lost to a full disk is a failure; a reader that went away needs no message.)
  const bool written = path_ ? fullyWritten(fd_, bytes)
                             : std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  if (!written) {
    fail();
  }
  return written;
}

bool StreamedOutput::writeShown(std::string_view bytes) {
  std::string text = held_ + std::string(bytes);
  held_.clear();
  // (A piece may end inside a character: its first byte waits for the rest.)
  if (!text.empty() && text.back() == '\xC2') {
    held_ = "\xC2";
    text.pop_back();
  }
  const std::string shown = terminalText(text);
  const bool written = std::fwrite(shown.data(), 1, shown.size(), stdout) == shown.size();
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
    if (!held_.empty() && !failed_) {
      const std::string last = std::exchange(held_, "");
      std::fwrite(last.data(), 1, last.size(), stdout);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      fail();
    }
    if (failed_) {
      *error = failure_ == EPIPE ? "" : "cannot write standard output";
    }
    return !failed_;
  }
  if (!failed_ && !writesInPlace_) {
    takeOverOwnerAndMode();
  }
  const int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0) {
    fail();
  }
  if (!failed_ && !writesInPlace_ && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail();
  }
  if (failed_) {
    *error = *path_ + ": " + std::strerror(failure_);
    if (fd >= 0 && !writesInPlace_) {
      ::unlink(temporary_.c_str());
    }
    return false;
  }
  return true;
}

void StreamedOutput::takeOverOwnerAndMode() {
  // (Only the owner's superuser can give a file away: failing that, the group is kept where
  // the process belongs to it, and otherwise the new file is the writer's, as an editor does.)
  if (owner_ && fchown(fd_, *owner_, group_) != 0) {
    [[maybe_unused]] const int ignored = fchown(fd_, static_cast<uid_t>(-1), group_);
  }
  // (After the owner: giving a file away clears its set-user-ID bit.)
  if (fchmod(fd_, mode_) != 0) {
    fail();
  }
}

} // namespace labkit::wordsearch::cli
