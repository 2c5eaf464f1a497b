// A private temporary folder for one test: made with mkdtemp under TMPDIR (or /tmp), removed
// with everything in it when the test is done, so that any number of runs can go at once.
#ifndef LABKIT_TESTS_SCRATCH_DIR_H
#define LABKIT_TESTS_SCRATCH_DIR_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

class ScratchDir {
public:
  ScratchDir() {
    const char *base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/labkit-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder under " + pattern);
    }
    path_ = pattern;
  }
  ScratchDir(const ScratchDir &) = delete;
  ScratchDir &operator=(const ScratchDir &) = delete;
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string &path() const { return path_; }

  // The path of name inside the folder.
  std::string file(const std::string &name) const { return path_ + "/" + name; }

  // Writes contents to name inside the folder and returns its path.
  std::string write(const std::string &name, const std::string &contents) const {
    std::string path = file(name);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

private:
  std::string path_;
};

#endif
