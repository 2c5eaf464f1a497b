// The assertion reports of the three checking clients are part of their failure output: each
// names the client's file, the line and the expression text. These tests pin every one. Each
// client runs linked with a lying container (clients/lying_*.c) that gives one wrong answer,
// at each query call in turn; the report of every run must be one of the client's checks, and
// every check must be reported by some run.
#include "process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

namespace {

struct Check {
  int line;
  std::string expression;
};

struct CheckingClient {
  std::string name;
  std::string program; // linked with the lying container
  std::string file;    // as the report names it
  std::vector<Check> checks;
};
void PrintTo(const CheckingClient &client, std::ostream *out) { *out << client.name; }

const std::string kFirstText = "aaaaaaaaaaaaaaaaaaaaaaa";
const std::string kJoinedText = "aaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbb!";

// The checks both squeue clients open with.
const std::vector<Check> kSqueueOpening = {
    {45, "isEmpty(s1)"},
    {48, "!isEmpty(s1)"},
    {51, "strcmp(peekFront(s1), \"" + kFirstText + "\") == 0"},
    {52, "strcmp(peekBack(s1), \"bbbbbbbbbbbbbbbbbbbb!\") == 0"},
    {55, "strcmp(peekFront(s1), \"" + kJoinedText + "\") == 0"},
    {57, "strcmp(peekFront(s1), peekBack(s1)) == 0"}};

std::vector<Check> squeueClientChecks() {
  std::vector<Check> checks = kSqueueOpening;
  checks.insert(checks.end(), {{67, "strcmp(peekFront(s1), \"Mundo!\") == 0"},
                               {68, "strcmp(peekBack(s1), \"Hola\") == 0"},
                               {76, "strcmp(peekFront(s1), \"" + kJoinedText + "\") == 0"},
                               {79, "isEmpty(s1)"},
                               {82, "s1 == NULL"}});
  return checks;
}

const std::vector<CheckingClient> kClients = {
    {"bucketstack_client",
     LYING_BUCKETSTACK_CLIENT,
     "bucketstack/bucketstack_client.cpp",
     {{49, "strcmp(\"dos\", top(s1)) == 0"},
      {51, "isEmpty(s2)"},
      {54, "strcmp(\"tres\", top(s2)) == 0"},
      {55, "size(s1) == 2"},
      {56, "size(s2) == 1"},
      {60, "strcmp(\"uno\", top(s1)) == 0"},
      {79, "size(s1) == 102"},
      {80, "size(s2) == 101"},
      {82, "strcmp(top(s1), \"hola\") == 0"},
      {84, "strcmp(top(s2), \"mundo!\") == 0"},
      {89, "strcmp(top(s1), \"hola\") == 0"},
      {91, "strcmp(top(s2), \"mundo!\") == 0"},
      {102, "isEmpty(s1)"},
      {103, "isEmpty(s2)"},
      {106, "s1 == NULL"},
      {109, "s2 == NULL"}}},
    {"test_client", LYING_TEST_CLIENT, "squeue/test_client.cpp", kSqueueOpening},
    {"squeue_client", LYING_SQUEUE_CLIENT, "squeue/squeue_client.cpp", squeueClientChecks()}};

// "<file>:<line>: int main(): Assertion `<expression>' failed.", as the C library reports it.
std::string report(const CheckingClient &client, const Check &check) {
  return client.file + ":" + std::to_string(check.line) + ": int main(): Assertion `" +
         check.expression + "' failed.";
}

// The report in a run's standard error, without the program name before it.
std::string reportIn(const std::string &err) {
  const size_t start = err.find(": ");
  const size_t end = err.find('\n');
  return start == std::string::npos ? err : err.substr(start + 2, end - start - 2);
}

class ClientChecks : public testing::TestWithParam<CheckingClient> {};

TEST_P(ClientChecks, EveryCheckReportsItsLineAndExpression) {
  const CheckingClient &client = GetParam();
  std::set<std::string> expected;
  for (const Check &check : client.checks) {
    expected.insert(report(client, check));
  }
  std::set<std::string> reported;
  for (int lieAt = 1;; ++lieAt) {
    ProcessOptions options;
    options.environment = {"LABKIT_LIE_AT=" + std::to_string(lieAt)};
    const ProcessResult result = runProcess(client.program, {}, options);
    if (result.exitStatus == 0) {
      ASSERT_GT(lieAt, 1) << "the first query was not checked";
      break; // every query has been answered wrongly once
    }
    ASSERT_EQ(result.signal, SIGABRT) << "lie " << lieAt << ": " << result.err;
    const std::string line = reportIn(result.err);
    EXPECT_EQ(expected.count(line), 1u) << "lie " << lieAt << " gave an unknown report: " << line;
    reported.insert(line);
  }
  EXPECT_EQ(reported, expected);
}

INSTANTIATE_TEST_SUITE_P(Clients, ClientChecks, testing::ValuesIn(kClients),
                         [](const testing::TestParamInfo<CheckingClient> &info) {
                           return info.param.name;
                         });

} // namespace
