// Every program under hostile conditions: allocations that fail one by one, standard output
// that cannot be written, and hostile input. Whatever happens, a program ends in one of the
// ways it promises (its normal result, or one line on standard error and exit status 1) and
// never with a signal other than a closed pipe's, a sanitizer report or a false success.
#include "process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSourceDir = SOURCE_DIR;

std::string fileContents(const std::filesystem::path &path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One program, a normal run of it, and what the tests need to know of it.
struct Program {
  std::string name; // as its messages name it
  std::string path;
  std::vector<std::string> args;
  std::string input;
  std::string traits; // comma-separated, as declared with the program

  bool has(const std::string &trait) const {
    return ("," + traits + ",").find("," + trait + ",") != std::string::npos;
  }
};
void PrintTo(const Program &program, std::ostream *out) { *out << program.name; }

// A file named relative to the source root, as the table names the examples; other words as
// they are.
std::string resolved(const std::string &word) {
  return std::filesystem::exists(kSourceDir / word) ? (kSourceDir / word).string() : word;
}

// The programs as the build declares them, with their example runs (programs.tsv).
const std::vector<Program> &allPrograms() {
  static const std::vector<Program> programs = [] {
    std::vector<Program> read;
    std::istringstream table(fileContents(PROGRAM_TABLE));
    std::string line;
    while (std::getline(table, line)) {
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) {
        fields.push_back(field);
      }
      if (fields.size() < 5 || fields[0] != "program") {
        continue;
      }
      Program program{fields[1], fields[2], {}, "", fields[4] == "-" ? "" : fields[4]};
      program.input = fields[3] == "-" ? "" : fileContents(resolved(fields[3]));
      for (size_t k = 5; k < fields.size(); ++k) {
        program.args.push_back(resolved(fields[k]));
      }
      read.push_back(program);
    }
    return read;
  }();
  return programs;
}

TEST(ProgramTable, NamesBuiltPrograms) {
  ASSERT_FALSE(allPrograms().empty());
  for (const Program &program : allPrograms()) {
    EXPECT_TRUE(std::filesystem::exists(program.path)) << program.path;
  }
}

std::string programName(const testing::TestParamInfo<Program> &info) { return info.param.name; }

bool isOneLine(const std::string &text) {
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

// --- standard output that cannot be written ------------------------------------------------

class OutputErrors : public testing::TestWithParam<Program> {};

TEST_P(OutputErrors, FullDeviceIsReported) {
  const Program &program = GetParam();
  ProcessOptions options;
  options.input = program.input;
  options.stdoutPath = "/dev/full";
  ProcessResult result = runProcess(program.path, program.args, options);
  EXPECT_EQ(result.err, program.name + ": cannot write standard output\n");
  EXPECT_EQ(result.exitStatus, 1);
}

TEST_P(OutputErrors, ClosedPipeEndsQuietly) {
  const Program &program = GetParam();
  for (bool ignoreSigpipe : {false, true}) {
    ProcessOptions options;
    options.input = program.input;
    options.stdoutToClosedPipe = true;
    options.ignoreSigpipe = ignoreSigpipe;
    ProcessResult result = runProcess(program.path, program.args, options);
    EXPECT_EQ(result.err, "") << (ignoreSigpipe ? "SIGPIPE ignored" : "SIGPIPE default");
    if (ignoreSigpipe) {
      EXPECT_EQ(result.exitStatus, 1);
    } else {
      EXPECT_EQ(result.signal, SIGPIPE);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, OutputErrors, testing::ValuesIn(allPrograms()), programName);

// --- allocations that fail -----------------------------------------------------------------

#ifdef FAILMALLOC_LIBRARY
// The programs that have a trait.
std::vector<Program> programsThat(const std::string &trait) {
  std::vector<Program> chosen;
  for (const Program &program : allPrograms()) {
    if (program.has(trait)) {
      chosen.push_back(program);
    }
  }
  return chosen;
}

class AllocationFailure : public testing::TestWithParam<Program> {};

ProcessResult runFailingAt(const Program &program, unsigned long failAt,
                           const std::string &countFile) {
  ProcessOptions options;
  options.input = program.input;
  options.environment = {std::string("LD_PRELOAD=") + FAILMALLOC_LIBRARY,
                         "FAILMALLOC_AT=" + std::to_string(failAt),
                         "FAILMALLOC_COUNT=" + countFile};
  return runProcess(program.path, program.args, options);
}

TEST_P(AllocationFailure, EveryFailurePointEndsInAnOrderlyWay) {
  const Program &program = GetParam();
  const ScratchDir scratch;
  const std::string countFile = scratch.file("failmalloc_count");
  const ProcessResult normal = runFailingAt(program, 0, countFile);
  ASSERT_EQ(normal.exitStatus, 0) << normal.err;
  const unsigned long total = std::stoul(fileContents(countFile));
  ASSERT_GT(total, 0u);

  for (unsigned long failAt = 1; failAt <= total; ++failAt) {
    SCOPED_TRACE("allocation " + std::to_string(failAt) + " of " + std::to_string(total));
    const ProcessResult result = runFailingAt(program, failAt, countFile);
    ASSERT_EQ(result.signal, 0) << result.err;
    if (result.exitStatus == 0) { // the failure was absorbed (stdio falls back to no buffer)
      EXPECT_EQ(result.out, normal.out);
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_EQ(result.exitStatus, 1);
      const std::string &report =
          program.has("reports-on-stdout") && result.err.empty() ? result.out : result.err;
      EXPECT_TRUE(isOneLine(report)) << "stderr: " << result.err << "\nstdout: " << result.out;
    }
  }
  RecordProperty("failure_points", static_cast<int>(total));
  std::printf("%s: %lu allocation failure points\n", program.name.c_str(), total);
}

INSTANTIATE_TEST_SUITE_P(Programs, AllocationFailure, testing::ValuesIn(programsThat("allocates")),
                         programName);
#endif

// --- hostile input -------------------------------------------------------------------------

struct HostileInput {
  const char *name;
  std::string bytes;
};

const std::vector<HostileInput> &hostileInputs() {
  static const std::vector<HostileInput> inputs{
      {"Empty", ""},
      {"NoLineEnd", "12"},
      {"ZeroBytes", std::string("\0\0\n\0", 4)},
      {"MegabyteOfDigits", std::string(1 << 20, '7') + "\n"},
      {"MegabyteOfLetters", std::string(1 << 20, 'a') + "\n"},
      {"IntMax", "2147483647\n"},
      {"BeyondIntMax", "2147483648\n"},
      {"BeyondIntMin", "-2147483649\n"},
      {"LongMax", "9223372036854775807\n"},
      {"BeyondLongMax", "9223372036854775808\n"},
      {"MinusAlone", "-\n"},
      {"PlusAlone", "+\n"},
      {"CrLf", "5\r\n7:30\r\n\r\n"},
      {"NonAscii", "\xC3\xA9\xFF\xFE\n\x80\n"},
      {"Grid", "ab\ncd\n\nab\n"}};
  return inputs;
}

class Hostile : public testing::TestWithParam<Program> {};

// Exit status 0 with nothing on standard error, or 1 with one line naming the program.
void expectOrderly(const Program &program, const ProcessResult &result, const std::string &what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(result.signal, 0) << result.err;
  if (result.exitStatus == 0) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(isOneLine(result.err)) << result.err;
    EXPECT_EQ(result.err.rfind(program.name + ": ", 0), 0u) << result.err;
  }
}

TEST_P(Hostile, InputEndsInAnOrderlyWay) {
  const Program &program = GetParam();
  for (const HostileInput &input : hostileInputs()) {
    if (program.has("reads-file")) {
      const ScratchDir scratch;
      const std::string path = scratch.write("hostile.txt", input.bytes);
      expectOrderly(program, runProcess(program.path, {path}), input.name);
    } else if (program.has("reads-argument")) {
      // Arguments cannot hold zero bytes, and one argument is limited to 128 KiB.
      const std::string argument = input.bytes.substr(0, input.bytes.find('\0')).substr(0, 100000);
      expectOrderly(program, runProcess(program.path, {argument}), input.name);
    } else {
      expectOrderly(program, runProcess(program.path, {}, input.bytes), input.name);
    }
  }
}

// The programs that read input, standard input read with no arguments.
std::vector<Program> readingPrograms() {
  std::vector<Program> programs;
  for (Program program : allPrograms()) {
    if (program.has("reads-stdin")) {
      program.args = {};
    }
    if (program.has("reads-stdin") || program.has("reads-file") || program.has("reads-argument")) {
      programs.push_back(program);
    }
  }
  return programs;
}

INSTANTIATE_TEST_SUITE_P(Programs, Hostile, testing::ValuesIn(readingPrograms()), programName);

} // namespace
