// Process runner for the command-line tests. Standard input, output and error go through
// temporary files, so that any amount of data passes without a pipe deadlock.
#include "process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// A temporary file removed when it goes out of scope.
class TempFile {
public:
  explicit TempFile(const std::string &contents) {
    char pattern[] = "/tmp/labkit-test-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) {
      throw std::runtime_error("cannot create a temporary file");
    }
    close(fd);
    path_ = pattern;
    std::ofstream(path_, std::ios::binary) << contents;
  }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;
  ~TempFile() { std::remove(path_.c_str()); }

  const std::string &path() const { return path_; }
  std::string contents() const {
    std::ifstream file(path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

private:
  std::string path_;
};

// The command line: the program itself, or valgrind running it.
std::vector<std::string> commandLine(const std::string &program,
                                     const std::vector<std::string> &args) {
  std::vector<std::string> command;
  if (const char *valgrind = std::getenv("LABKIT_VALGRIND"); valgrind != nullptr && *valgrind) {
    command = {valgrind, "--quiet", "--leak-check=full",
               "--errors-for-leak-kinds=definite,indirect", "--error-exitcode=99"};
  }
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

std::vector<std::string> environmentWith(const std::vector<std::string> &extra) {
  std::vector<std::string> entries;
  for (char **entry = environ; *entry != nullptr; ++entry) {
    entries.emplace_back(*entry);
  }
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

std::vector<char *> pointers(std::vector<std::string> &strings) {
  std::vector<char *> result;
  result.reserve(strings.size() + 1);
  for (std::string &text : strings) {
    result.push_back(text.data());
  }
  result.push_back(nullptr);
  return result;
}

} // namespace

ProcessResult runProcess(const std::string &program, const std::vector<std::string> &args,
                         const ProcessOptions &options) {
  TempFile in(options.input), out(""), err("");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.path().c_str(), O_RDONLY, 0);
  int pipeEnds[2] = {-1, -1};
  if (options.stdoutToClosedPipe) {
    if (pipe(pipeEnds) != 0) {
      throw std::runtime_error("cannot create a pipe");
    }
    close(pipeEnds[0]); // nobody will ever read
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  } else {
    const std::string &outPath = options.stdoutPath.empty() ? out.path() : options.stdoutPath;
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);

  // SIGPIPE starts as asked, whatever this process inherited.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  struct sigaction previous {};
  struct sigaction wanted {};
  wanted.sa_handler = options.ignoreSigpipe ? SIG_IGN : SIG_DFL;
  sigaction(SIGPIPE, &wanted, &previous);
  if (!options.ignoreSigpipe) {
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  }

  std::vector<std::string> command = commandLine(program, args);
  std::vector<std::string> environment = environmentWith(options.environment);
  std::vector<char *> argv = pointers(command);
  std::vector<char *> envp = pointers(environment);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  sigaction(SIGPIPE, &previous, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (pipeEnds[1] >= 0) {
    close(pipeEnds[1]);
  }
  if (failed != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  int status = 0;
  waitpid(pid, &status, 0);

  ProcessResult result;
  result.out = out.contents();
  result.err = err.contents();
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}
