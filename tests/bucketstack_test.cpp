// Tests of the bucket stack: structure after every mutation, precondition reports, and the
// checking client as a program and as a relinked object module.
#include "assert_report.h"
#include "bucketstack_internal.h"
#include "process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walks the bucket chain, checks every structural invariant, and returns the texts from the
// bottom element to the top one.
std::vector<std::string> checkedContents(const Stack *stack) {
  // Buckets are collected newest first and turned around at the end.
  std::vector<std::vector<std::string>> buckets; // newest first
  for (const Bucket *bucket = stack->newest; bucket != nullptr; bucket = bucket->older) {
    const bool isNewest = bucket == stack->newest;
    std::vector<std::string> texts;
    for (int32_t i = 0; i < stack->bucketSize; ++i) {
      // Only the newest bucket may be partly used: its slots 0 to topIndex hold texts and the rest
      // must be null, while every older bucket must be full. For example, with bucket size 3 and
      // five pushes, the older bucket is full and the newest holds slots 0 and 1, with topIndex 1.
      const bool inUse = isNewest ? i <= stack->topIndex : true;
      EXPECT_EQ(bucket->slots[i] != nullptr, inUse)
          << "slot " << i << " of bucket " << buckets.size() << " (newest first)";
      if (bucket->slots[i] != nullptr) {
        texts.emplace_back(bucket->slots[i]);
      }
    }
    buckets.push_back(texts);
  }
  // topIndex is checked only while a bucket exists; an empty stack's topIndex is not inspected.
  if (stack->newest != nullptr) {
    EXPECT_GE(stack->topIndex, 0);
    EXPECT_LT(stack->topIndex, stack->bucketSize);
  }
  std::vector<std::string> bottomFirst;
  // Walking the newest-first list backwards puts the oldest bucket first, and slots are read from
  // index 0 up, so the result runs from bottom to top.
  for (auto bucket = buckets.rbegin(); bucket != buckets.rend(); ++bucket) {
    bottomFirst.insert(bottomFirst.end(), bucket->begin(), bucket->end());
  }
  return bottomFirst;
}

int bucketCount(const Stack *stack) {
  int count = 0;
  for (const Bucket *bucket = stack->newest; bucket != nullptr; bucket = bucket->older) {
    ++count;
  }
  return count;
}

std::string printed(Stack *stack) {
  // The flush makes buffered output reach the capture before it is read back.
  testing::internal::CaptureStdout();
  print(stack);
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// A stack owned by the test, destroyed at the end of it.
class StackTest : public testing::Test {
protected:
  // make overwrites the handle, so a test that calls it more than once destroys the stack before
  // each further call.
  void make(int32_t bucketSize) { initStack(bucketSize, &stack); }
  // Only a stack still held is destroyed, so a test that destroys its own stack leaves nothing for
  // TearDown to do.
  void TearDown() override {
    if (stack != nullptr) {
      destroyStack(&stack);
    }
  }
  void pushAll(const std::vector<std::string> &texts) {
    for (const std::string &text : texts) {
      push(text.c_str(), stack);
      // After each push, the text just pushed must be the top. The ASSERT returns from this helper
      // at the first failure.
      ASSERT_EQ(checkedContents(stack).back(), text);
    }
  }
  Stack *stack = nullptr;
};

TEST_F(StackTest, FreshStackIsEmpty) {
  for (int32_t bucketSize : {1, 3, 1000}) {
    make(bucketSize);
    EXPECT_TRUE(isEmpty(stack));
    EXPECT_EQ(size(stack), 0);
    EXPECT_EQ(stack->newest, nullptr);
    EXPECT_EQ(printed(stack), "stack is:\n");
    EXPECT_EQ(top(stack), nullptr);
    destroyStack(&stack);
    EXPECT_EQ(stack, nullptr);
  }
}

// Pushes past two bucket boundaries and pops back down to empty, checking the shape of the
// chain and the top after every single step.
class BucketBoundaryTest : public StackTest, public testing::WithParamInterface<int32_t> {};

TEST_P(BucketBoundaryTest, PushAndPopAcrossBuckets) {
  const int32_t bucketSize = GetParam();
  // Twice the bucket size plus one crosses two bucket boundaries: with size 3, seven pushes fill
  // two buckets and start a third.
  const int total = 2 * bucketSize + 1;
  make(bucketSize);
  std::vector<std::string> model;
  for (int n = 1; n <= total; ++n) {
    model.push_back("text" + std::to_string(n));
    push(model.back().c_str(), stack);
    ASSERT_EQ(checkedContents(stack), model);
    // The count is n divided by the bucket size, rounded up. With size 3, n = 4 gives 2 buckets
    // and topIndex 0, the first slot of the new bucket.
    EXPECT_EQ(bucketCount(stack), (n + bucketSize - 1) / bucketSize);
    EXPECT_EQ(stack->topIndex, (n - 1) % bucketSize);
    EXPECT_EQ(size(stack), n);
    EXPECT_STREQ(top(stack), model.back().c_str());
    EXPECT_FALSE(isEmpty(stack));
  }
  while (!model.empty()) {
    pop(stack);
    model.pop_back();
    const int n = static_cast<int>(model.size());
    ASSERT_EQ(checkedContents(stack), model);
    // The same formula while popping means a bucket emptied by a pop is released at once.
    EXPECT_EQ(bucketCount(stack), (n + bucketSize - 1) / bucketSize) << "no spare bucket kept";
    EXPECT_EQ(size(stack), n);
    EXPECT_EQ(isEmpty(stack), n == 0);
    if (n > 0) {
      EXPECT_EQ(stack->topIndex, (n - 1) % bucketSize);
      EXPECT_STREQ(top(stack), model.back().c_str());
    }
  }
  EXPECT_EQ(stack->newest, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BucketSizes, BucketBoundaryTest, testing::Values(1, 3, 5));

struct SwapCase {
  const char *name;
  int32_t bucketSize;
  std::vector<std::string> texts; // bottom first
  bool acrossBuckets;
};

void PrintTo(const SwapCase &swapCase, std::ostream *out) { *out << swapCase.name; }

class SwapTest : public StackTest, public testing::WithParamInterface<SwapCase> {};

TEST_P(SwapTest, ExchangesTheTopTwoTextsAndNothingElse) {
  const SwapCase &param = GetParam();
  make(param.bucketSize);
  pushAll(param.texts);
  // acrossBuckets means the top sits alone in slot 0, so the element below it lies in the last
  // slot of the older bucket. For example, with size 3, four texts give topIndex 0.
  ASSERT_EQ(stack->topIndex == 0, param.acrossBuckets);
  const Bucket *newestBefore = stack->newest;

  swap(stack);
  std::vector<std::string> expected = param.texts;
  std::swap(expected[expected.size() - 1], expected[expected.size() - 2]);
  EXPECT_EQ(checkedContents(stack), expected);
  EXPECT_EQ(size(stack), static_cast<int32_t>(expected.size()));
  // swap exchanges the texts in place; the newest bucket must stay the same one.
  EXPECT_EQ(stack->newest, newestBefore);
  EXPECT_STREQ(top(stack), expected.back().c_str());

  // A second swap must restore the original order.
  swap(stack);
  EXPECT_EQ(checkedContents(stack), param.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SwapTest,
    testing::Values(SwapCase{"WithinOneBucket", 3, {"uno", "mundo!"}, false},
                    SwapCase{"TopAloneInItsBucket", 3, {"tres", "hola", "uno", "mundo!"}, true},
                    SwapCase{"BucketSizeOne", 1, {"mundo!", "uno"}, true},
                    SwapCase{"EmptyTextWithinOneBucket", 5, {"a", "", "a much longer text"}, false},
                    SwapCase{"EmptyTextAcrossBuckets", 2, {"x", "", "a much longer text"}, true}),
    [](const testing::TestParamInfo<SwapCase> &info) { return std::string(info.param.name); });

TEST_F(StackTest, PrintListsTopFirstAndSkipsFreeSlots) {
  make(3);
  pushAll({"tres", "mundo!", "mundo!", "mundo!"});
  // The listing runs top first. With four texts in buckets of 3, the newest bucket holds only the
  // last "mundo!".
  EXPECT_EQ(printed(stack), "stack is:\n\tmundo!\n\tmundo!\n\tmundo!\n\ttres\n");
}

TEST_F(StackTest, EmptyTextIsStoredAndListedAsATabLine) {
  make(2);
  pushAll({""});
  EXPECT_STREQ(top(stack), "");
  EXPECT_EQ(printed(stack), "stack is:\n\t\n");
}

TEST_F(StackTest, StoresItsOwnCopy) {
  make(2);
  char text[] = "hola";
  push(text, stack);
  text[0] = 'X';
  // push stores its own copy: a later change to the caller's buffer leaves top unchanged, and top
  // points elsewhere.
  EXPECT_STREQ(top(stack), "hola");
  EXPECT_NE(top(stack), text);
}

TEST_F(StackTest, ClearEmptiesAndKeepsTheStackUsable) {
  make(3);
  pushAll({"a", "b", "c", "d", "e"});
  clear(stack);
  EXPECT_TRUE(isEmpty(stack));
  EXPECT_EQ(size(stack), 0);
  EXPECT_EQ(top(stack), nullptr);
  EXPECT_EQ(stack->bucketSize, 3);
  clear(stack); // clearing an empty stack is harmless

  push("again", stack);
  EXPECT_EQ(size(stack), 1);
  EXPECT_STREQ(top(stack), "again");
  // The first push after clear lands in slot 0 of a fresh bucket.
  EXPECT_EQ(stack->topIndex, 0);
  EXPECT_EQ(checkedContents(stack), std::vector<std::string>{"again"});
}

TEST_F(StackTest, TopOfAStackEmptiedByPopsIsNull) {
  make(2);
  pushAll({"a", "b", "c"});
  pop(stack);
  pop(stack);
  pop(stack);
  EXPECT_EQ(top(stack), nullptr);
}

TEST_F(StackTest, DestroyReleasesEverythingAndNullsTheHandle) {
  make(2);
  pushAll({"a", "b", "c", "d", "e"});
  destroyStack(&stack); // the sanitizer build reports anything left behind
  EXPECT_EQ(stack, nullptr);
}

// Precondition reports: file relative to the source root, line, function and expression.
const std::string kSource = "bucketstack/bucketstack.cpp";

std::string initReport() {
  // assertReport builds the expected message from the file, the line, the function signature and
  // the expression of each check in kSource. Each report here must name the same line and text as
  // that check.
  return assertReport(kSource, 11, "void initStack(int32_t, Stack**)", "bucketSize > 0");
}
std::string popReport() { return assertReport(kSource, 81, "void pop(Stack*)", "!isEmpty(stack)"); }

using StackDeathTest = StackTest;

TEST_F(StackDeathTest, InitStackRejectsBucketSizesBelowOne) {
  // Each call dies in a child process, so the fixture's handle stays null for TearDown.
  EXPECT_DEATH(initStack(0, &stack), initReport());
  EXPECT_DEATH(initStack(-1, &stack), initReport());
}

// A fresh stack, a cleared stack and a stack popped to empty must all fail the same check.
TEST_F(StackDeathTest, PopOnAnEmptyStack) {
  make(2);
  EXPECT_DEATH(pop(stack), popReport()) << "fresh";
  pushAll({"a", "b", "c"});
  clear(stack);
  EXPECT_DEATH(pop(stack), popReport()) << "cleared";
  pushAll({"a", "b", "c"});
  pop(stack);
  pop(stack);
  pop(stack);
  EXPECT_DEATH(pop(stack), popReport()) << "popped empty";
}

TEST_F(StackDeathTest, SwapNeedsTwoElements) {
  make(3);
  // The emptiness check comes before the size check, so an empty stack reports the first and a
  // stack with one text reports the second.
  EXPECT_DEATH(swap(stack), assertReport(kSource, 120, "void swap(Stack*)", "!isEmpty(stack)"));
  pushAll({"only"});
  EXPECT_DEATH(swap(stack), assertReport(kSource, 121, "void swap(Stack*)", "size(stack) >= 2"));
}

// The checking client, as linked into bucketstack_check and relinked from its object module.
const char *const kClientOutput = "stack is:\n\thola\n\thola\n\thola\n\tuno\n\tdos\n"
                                  "stack is:\n\tmundo!\n\tmundo!\n\tmundo!\n\ttres\n";

class ClientProgramTest : public testing::TestWithParam<const char *> {};

TEST_P(ClientProgramTest, WritesBothListingsAndExitsCleanly) {
  // The client must produce the same output whether or not it is given an argument, and it ignores
  // its input.
  for (const auto &args : {std::vector<std::string>{}, std::vector<std::string>{"ignored"}}) {
    ProcessResult result = runProcess(GetParam(), args, "ignored input\n");
    EXPECT_EQ(result.out, kClientOutput);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
  }
}

// The linked program and the relinked object module must behave the same; the index names each
// build.
INSTANTIATE_TEST_SUITE_P(Builds, ClientProgramTest,
                         testing::Values(BUCKETSTACK_CHECK, BUCKETSTACK_MODULE_RELINKED),
                         [](const testing::TestParamInfo<const char *> &info) {
                           return info.index == 0 ? "Program" : "RelinkedObjectModule";
                         });

} // namespace
