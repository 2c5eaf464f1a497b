// One run of a program in a table of command-line cases, and the check of its outcome.
#ifndef LABKIT_TESTS_CLI_CASE_H
#define LABKIT_TESTS_CLI_CASE_H

#include "process.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

struct CliCase {
  std::string name; // also the test's name
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err = "";
  int exitStatus = 0;
};

inline void PrintTo(const CliCase &c, std::ostream *out) { *out << c.name; }

inline std::string cliCaseName(const testing::TestParamInfo<CliCase> &info) {
  return info.param.name;
}

// Runs program as the case says and compares standard output, standard error and exit status.
inline void expectRun(const std::string &program, const CliCase &c) {
  const ProcessResult result = runProcess(program, c.args, c.input);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.exitStatus, c.exitStatus);
}

#endif
