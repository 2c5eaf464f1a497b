// Runs a built program as a user would and captures what it did.
#ifndef LABKIT_TESTS_PROCESS_H
#define LABKIT_TESTS_PROCESS_H

#include <string>
#include <vector>

struct ProcessResult {
  std::string out;
  std::string err;
  int exitStatus = -1; // exit status, or -1 when the program was ended by a signal
  int signal = 0;      // the ending signal, 0 when the program exited
};

struct ProcessOptions {
  std::string input;                    // fed on standard input, then end of input
  std::string stdoutPath;               // standard output goes here instead (e.g. "/dev/full")
  bool stdoutTerminal = false;          // standard output is a terminal (raw, a few KiB at most)
  bool stderrTerminal = false;          // standard error is another such terminal
  bool stdinTerminal = false;           // standard input is a terminal where Ctrl-D is typed
  bool stdoutToClosedPipe = false;      // standard output is a pipe nobody reads
  bool ignoreSigpipe = false;           // start the program with SIGPIPE ignored
  std::vector<std::string> environment; // NAME=value entries that add to or replace inherited ones
};

// Starts program with args and waits for it. When the environment variable LABKIT_VALGRIND
// names valgrind, the program runs under it, and any memory error or leak makes valgrind
// write its report to standard error and exit with status 99.
ProcessResult runProcess(const std::string &program, const std::vector<std::string> &args,
                         const ProcessOptions &options);

inline ProcessResult runProcess(const std::string &program,
                                const std::vector<std::string> &args = {},
                                const std::string &input = "") {
  ProcessOptions options;
  options.input = input;
  return runProcess(program, args, options);
}

#endif
