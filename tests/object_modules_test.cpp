// The relocatable object modules: what each defines, and what it leaves to be bound by name.
#include "process.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// One module to check: `path` is its object file, and `name` labels the test instance and its
// failure messages.
struct ObjectModule {
  const char *name;
  const char *path;
  std::set<std::string> defined;   // every global symbol the module defines
  std::set<std::string> undefined; // operations it must leave to be linked in
  std::set<std::string> forbidden; // operations it must not refer to at all
};

// gtest finds this overload by argument-dependent lookup and uses it to print the parameter, so a
// failing case is shown by its module name rather than as the struct's raw bytes.
void PrintTo(const ObjectModule &module, std::ostream *out) { *out << module.name; }

// Symbol names of one kind ("T", "U", ...) as listed by nm.
std::set<std::string> symbols(const ProcessResult &nm, bool definedOnly) {
  // A defined symbol's line has three fields (address, type, name) and an undefined one has two.
  // For example, "0000000000000000 T main" is defined as "main", and "U push" leaves `third` empty
  // and counts as undefined "push".
  std::set<std::string> names;
  std::istringstream lines(nm.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string first, second, third;
    fields >> first >> second >> third;
    const bool isUndefined = third.empty(); // "U name" has no address column
    // When definedOnly is true, this keeps only the lines that have a third field. When it is
    // false, it keeps only the lines that do not.
    if (isUndefined != definedOnly) {
      names.insert(isUndefined ? second : third);
    }
  }
  return names;
}

class ObjectModuleTest : public testing::TestWithParam<ObjectModule> {};

TEST_P(ObjectModuleTest, DefinesAndRefersToExactlyTheExpectedOperations) {
  const ObjectModule &module = GetParam();
  // -g lists only external symbols, so file-local helpers inside a module never enter the
  // comparison.
  ProcessResult nm = runProcess(NM_PROGRAM, {"-g", module.path});
  // The test stops here if nm fails, because its output would then be empty and every later
  // comparison would mean nothing.
  ASSERT_EQ(nm.exitStatus, 0) << nm.err;
  // The defined set must match exactly, so an extra global definition fails as surely as a missing
  // one.
  EXPECT_EQ(symbols(nm, true), module.defined);
  const std::set<std::string> undefined = symbols(nm, false);
  // This check goes one way only. The module may refer to other names as well, provided each
  // listed one is left for the linker.
  for (const std::string &name : module.undefined) {
    EXPECT_TRUE(undefined.count(name)) << name << " is not left undefined";
  }
  for (const std::string &name : module.forbidden) {
    EXPECT_FALSE(undefined.count(name)) << name << " is referred to";
  }
}

// Each instance's test name is taken from `name` by the lambda.
INSTANTIATE_TEST_SUITE_P(
    Deliverables, ObjectModuleTest,
    testing::Values(ObjectModule{"bucketstack_client_module",
                                 BUCKETSTACK_CLIENT_MODULE,
                                 {"main"},
                                 {"initStack", "isEmpty", "push", "pop", "size", "top", "swap",
                                  "print", "clear", "destroyStack", "strcmp"},
                                 {}},
                    ObjectModule{"squeue_client_module",
                                 SQUEUE_CLIENT_MODULE,
                                 {"main"},
                                 {"initSqueue", "isEmpty", "addFront", "addBack", "peekFront",
                                  "peekBack", "mergeFront", "print", "reverse", "leaveFront",
                                  "nuke", "destroySqueue", "strcmp"},
                                 {"mergeBack", "leaveBack"}},
                    ObjectModule{"word_search_module",
                                 WORD_SEARCH_MODULE,
                                 {"myPow", "hash", "rollingHash", "checkRight", "checkLeft",
                                  "checkDown", "checkUp", "checkTopLeft", "checkBottomRight",
                                  "checkBottomLeft", "checkTopRight"},
                                 {},
                                 {"main", "malloc", "initStack", "push", "initSqueue", "addBack",
                                  "isEmpty", "print"}}),
    [](const testing::TestParamInfo<ObjectModule> &info) { return std::string(info.param.name); });

} // namespace
