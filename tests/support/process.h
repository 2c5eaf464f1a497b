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

// Starts program with args, feeds it input on standard input (then end of input) and waits
// for it. Standard output goes to stdoutPath when one is given (such as "/dev/full").
ProcessResult runProcess(const std::string &program, const std::vector<std::string> &args = {},
                         const std::string &input = "", const std::string &stdoutPath = "");

#endif
