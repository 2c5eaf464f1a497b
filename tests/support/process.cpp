// Process runner for the command-line tests. Standard input, output and error go through
// files in a private temporary folder, so that any amount of data passes without a pipe deadlock.
#include "process.h"
#include "scratch_dir.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char **environ;

namespace {

std::string fileContents(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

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

std::string variableName(const std::string &entry) { return entry.substr(0, entry.find('=')); }

// True for the variables that name a locale, which the programs read for their page texts'
// language and paper size.
bool namesLocale(const std::string &name) {
  return name == "LANG" || name == "LANGUAGE" || name.starts_with("LC_");
}

// The inherited environment, with extra's entries replacing those of the same name. The
// inherited locale is left out (the programs run in the C locale, whatever the machine's),
// unless extra names one.
std::vector<std::string> environmentWith(const std::vector<std::string> &extra) {
  std::vector<std::string> entries = extra;
  for (char **entry = environ; *entry != nullptr; ++entry) {
    const std::string name = variableName(*entry);
    if (!namesLocale(name) && std::none_of(extra.begin(), extra.end(), [&](const std::string &e) {
          return variableName(e) == name;
        })) {
      entries.emplace_back(*entry);
    }
  }
  return entries;
}

// A pseudo-terminal in raw mode (no line-end translation): the program writes to the
// terminal side, the test reads what arrived from the controlling side.
class Terminal {
public:
  explicit Terminal(bool raw = true) {
    controller_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller_ < 0 || grantpt(controller_) != 0 || unlockpt(controller_) != 0) {
      throw std::runtime_error("cannot open a pseudo-terminal");
    }
    terminal_ = open(ptsname(controller_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (terminal_ < 0 || tcgetattr(terminal_, &settings) != 0) {
      throw std::runtime_error("cannot open a pseudo-terminal");
    }
    if (raw) {
      cfmakeraw(&settings);
      tcsetattr(terminal_, TCSANOW, &settings);
    }
  }
  Terminal(const Terminal &) = delete;
  Terminal &operator=(const Terminal &) = delete;
  ~Terminal() {
    closeTerminalSide();
    close(controller_);
  }

  int terminalSide() const { return terminal_; }
  // Types the end-of-input key (Ctrl-D) for whoever reads the terminal side.
  void typeEndOfInput() const {
    const char endOfInput = 4;
    if (write(controller_, &endOfInput, 1) != 1) {
      throw std::runtime_error("cannot write to a pseudo-terminal");
    }
  }
  void closeTerminalSide() {
    if (terminal_ >= 0) {
      close(terminal_);
      terminal_ = -1;
    }
  }
  // Everything written, once every writer has closed the terminal side.
  std::string written() const {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(controller_, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<size_t>(got));
    }
    return text;
  }

private:
  int controller_ = -1;
  int terminal_ = -1;
};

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
  const ScratchDir scratch;
  const std::string in = scratch.write("stdin", options.input);
  const std::string out = scratch.write("stdout", "");
  const std::string err = scratch.write("stderr", "");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::unique_ptr<Terminal> inputTerminal;
  if (options.stdinTerminal) {
    inputTerminal = std::make_unique<Terminal>(false);
    posix_spawn_file_actions_adddup2(&actions, inputTerminal->terminalSide(), 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  }
  int pipeEnds[2] = {-1, -1};
  std::unique_ptr<Terminal> terminal;
  if (options.stdoutTerminal) {
    terminal = std::make_unique<Terminal>();
    posix_spawn_file_actions_adddup2(&actions, terminal->terminalSide(), 1);
  } else if (options.stdoutToClosedPipe) {
    if (pipe(pipeEnds) != 0) {
      throw std::runtime_error("cannot create a pipe");
    }
    close(pipeEnds[0]); // nobody will ever read
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  } else {
    const std::string &outPath = options.stdoutPath.empty() ? out : options.stdoutPath;
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
  }
  std::unique_ptr<Terminal> errorTerminal;
  if (options.stderrTerminal) {
    errorTerminal = std::make_unique<Terminal>();
    posix_spawn_file_actions_adddup2(&actions, errorTerminal->terminalSide(), 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_TRUNC, 0);
  }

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
  if (terminal) {
    terminal->closeTerminalSide();
  }
  if (errorTerminal) {
    errorTerminal->closeTerminalSide();
  }
  if (inputTerminal) {
    inputTerminal->closeTerminalSide();
    inputTerminal->typeEndOfInput();
  }
  if (failed != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  int status = 0;
  waitpid(pid, &status, 0);

  ProcessResult result;
  result.out = terminal ? terminal->written() : fileContents(out);
  result.err = errorTerminal ? errorTerminal->written() : fileContents(err);
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}
