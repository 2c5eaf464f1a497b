// Tests of the squeue: links checked both ways after every mutation, merges, reversal,
// illegal directions, precondition reports, and the two checking clients as programs.
#include "assert_report.h"
#include "process.h"
#include "squeue_internal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Walks the queue from the front and from the back, checks that the two walks mirror each
// other and that the ends are consistent, and returns the texts from the front.
Texts checkedContents(const Squeue *squeue) {
  // An empty queue must have neither end set, and a non-empty one both; a mismatch here means one
  // end pointer was left stale.
  EXPECT_EQ(squeue->first == nullptr, squeue->last == nullptr);
  Texts forward;
  std::vector<const SqueueNode *> nodes;
  const SqueueNode *previous = nullptr;
  // Because previous starts as null, the first node must have a null prev, and every later node's
  // prev must be the node just visited.
  for (const SqueueNode *node = squeue->first; node != nullptr; node = node->next) {
    EXPECT_EQ(node->prev, previous) << "prev of node " << nodes.size();
    nodes.push_back(node);
    forward.emplace_back(node->text);
    previous = node;
  }
  // After the loop previous holds the last node reached, or null for an empty queue, so this
  // checks that last is where the next chain really ends.
  EXPECT_EQ(previous, squeue->last) << "the walk from the front does not end at last";
  // The backward walk counts index down from the forward count, so it must meet the same nodes in
  // exactly reverse order; for {a, b, c} it expects c, b, a at nodes[2], nodes[1], nodes[0].
  std::size_t index = nodes.size();
  for (const SqueueNode *node = squeue->last; node != nullptr; node = node->prev) {
    // This guard keeps nodes[--index] in range and ends the walk once it has taken as many steps
    // as the forward walk, even if the prev chain never reaches null.
    if (index == 0) {
      ADD_FAILURE() << "the walk from the back is longer than the walk from the front";
      break;
    }
    EXPECT_EQ(node, nodes[--index]);
  }
  // A nonzero index means the prev chain reached null before it had visited every node of the
  // forward walk.
  EXPECT_EQ(index, 0u) << "the walk from the back stops early";
  return forward;
}

// Runs action while googletest captures one stream and returns what was written to it. The flush
// pushes any stdio-buffered output into the capture before it is read; without it, text still in
// the buffer would be missing.
std::string captured(const std::function<void()> &action, bool fromStderr) {
  fromStderr ? testing::internal::CaptureStderr() : testing::internal::CaptureStdout();
  action();
  std::fflush(stdout);
  return fromStderr ? testing::internal::GetCapturedStderr()
                    : testing::internal::GetCapturedStdout();
}

// Builds the text that print is expected to write; for {"x", "y"} it gives "stack
// is:\n\tx\n\ty\n", and for no texts just the header line.
std::string listing(const Texts &texts) {
  std::string out = "stack is:\n";
  for (const std::string &text : texts) {
    out += "\t" + text + "\n";
  }
  return out;
}

class SqueueTest : public testing::Test {
protected:
  // initSqueue is given the address of the fixture's pointer, so each test starts with a queue
  // made just for it.
  void SetUp() override { initSqueue(&squeue); }
  void TearDown() override {
    if (squeue != nullptr) {
      destroySqueue(&squeue);
    }
  }
  // The queue must hold texts (front first), list them both ways, and peek at both ends.
  void expectHolds(const Texts &texts) {
    // ASSERT returns from this helper at the first content mismatch, so the print and peek checks
    // below are not run against a queue already known to be wrong.
    ASSERT_EQ(checkedContents(squeue), texts);
    EXPECT_EQ(isEmpty(squeue), texts.empty());
    // 'f' must list front to back and 'r' back to front, checked against the same texts reversed.
    EXPECT_EQ(captured([&] { print(squeue, 'f'); }, false), listing(texts));
    EXPECT_EQ(captured([&] { print(squeue, 'r'); }, false),
              listing({texts.rbegin(), texts.rend()}));
    // Peeks are made only on a non-empty queue, because peeking an empty one fails a precondition
    // (see the death tests below).
    if (!texts.empty()) {
      EXPECT_EQ(peekFront(squeue), texts.front());
      EXPECT_EQ(peekBack(squeue), texts.back());
    }
  }
  Squeue *squeue = nullptr;
};

TEST_F(SqueueTest, NewQueueIsEmpty) {
  expectHolds({});
  EXPECT_EQ(squeue->first, nullptr);
  EXPECT_EQ(squeue->last, nullptr);
}

// A script of operations and what the queue holds after each step, front first.
struct Step {
  std::function<void(Squeue *)> operation;
  Texts expected;
};
struct ScriptCase {
  const char *name;
  std::vector<Step> steps;
};
void PrintTo(const ScriptCase &script, std::ostream *out) { *out << script.name; }

// Deriving from SqueueTest gives each script a fresh queue in SetUp and has TearDown destroy it
// afterwards.
class ScriptTest : public SqueueTest, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptTest, HoldsTheExpectedStringsAfterEveryStep) {
  int index = 0;
  for (const Step &step : GetParam().steps) {
    // The trace names the step, so a failure points to the operation that broke the queue.
    SCOPED_TRACE("step " + std::to_string(index++));
    step.operation(squeue);
    expectHolds(step.expected);
  }
}

// These helpers turn one call into a Step operation. The pointers they capture are string
// literals, so they stay valid for every run of a script.
auto front(const char *text) {
  return [text](Squeue *q) { addFront(q, text); };
}
auto back(const char *text) {
  return [text](Squeue *q) { addBack(q, text); };
}
auto mergeAtFront(char direction) {
  return [direction](Squeue *q) { mergeFront(q, direction); };
}
auto mergeAtBack(char direction) {
  return [direction](Squeue *q) { mergeBack(q, direction); };
}
const auto kLeaveFront = [](Squeue *q) { leaveFront(q); };
const auto kLeaveBack = [](Squeue *q) { leaveBack(q); };
const auto kNuke = [](Squeue *q) { nuke(q); };
const auto kReverse = [](Squeue *q) { reverse(q); };

// A merge joins two adjacent texts into one: mergeFront joins the first two, mergeBack the last
// two. 'f' keeps their order and 'r' swaps it; for x, y, z, mergeAtFront('r') gives yx, z and
// mergeAtBack('r') gives x, zy.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptTest,
    testing::Values(
        ScriptCase{"AddAtBothEnds",
                   {{front("x"), {"x"}}, {back("y"), {"x", "y"}}, {front("w"), {"w", "x", "y"}}}},
        ScriptCase{"LeaveFrontDownToEmptyAndReuse",
                   {{back("a"), {"a"}},
                    {back("b"), {"a", "b"}},
                    {back("c"), {"a", "b", "c"}},
                    {kLeaveFront, {"b", "c"}},
                    {kLeaveFront, {"c"}},
                    {kLeaveFront, {}},
                    {back("d"), {"d"}}}},
        ScriptCase{"LeaveBackDownToEmptyAndReuse",
                   {{front("a"), {"a"}},
                    {front("b"), {"b", "a"}},
                    {front("c"), {"c", "b", "a"}},
                    {kLeaveBack, {"c", "b"}},
                    {kLeaveBack, {"c"}},
                    {kLeaveBack, {}},
                    {front("d"), {"d"}}}},
        ScriptCase{"LeaveAtAlternateEnds",
                   {{back("a"), {"a"}},
                    {back("b"), {"a", "b"}},
                    {back("c"), {"a", "b", "c"}},
                    {kLeaveBack, {"a", "b"}},
                    {kLeaveFront, {"b"}},
                    {kLeaveBack, {}}}},
        ScriptCase{"NukeTwiceAndReuse",
                   {{back("a"), {"a"}},
                    {back("b"), {"a", "b"}},
                    {kNuke, {}},
                    {kNuke, {}},
                    {front("c"), {"c"}}}},
        ScriptCase{"EmptyStrings", {{back(""), {""}}, {front(""), {"", ""}}}},
        ScriptCase{"MergeFrontTwoInOrder",
                   {{back("x"), {"x"}}, {back("y"), {"x", "y"}}, {mergeAtFront('f'), {"xy"}}}},
        ScriptCase{"MergeFrontTwoReversed",
                   {{back("x"), {"x"}}, {back("y"), {"x", "y"}}, {mergeAtFront('r'), {"yx"}}}},
        ScriptCase{"MergeBackTwoInOrder",
                   {{back("x"), {"x"}}, {back("y"), {"x", "y"}}, {mergeAtBack('f'), {"xy"}}}},
        ScriptCase{"MergeBackTwoReversed",
                   {{back("x"), {"x"}}, {back("y"), {"x", "y"}}, {mergeAtBack('r'), {"yx"}}}},
        ScriptCase{"MergeFrontThreeInOrder",
                   {{back("x"), {"x"}},
                    {back("y"), {"x", "y"}},
                    {back("z"), {"x", "y", "z"}},
                    {mergeAtFront('f'), {"xy", "z"}}}},
        ScriptCase{"MergeFrontThreeReversed",
                   {{back("x"), {"x"}},
                    {back("y"), {"x", "y"}},
                    {back("z"), {"x", "y", "z"}},
                    {mergeAtFront('r'), {"yx", "z"}}}},
        ScriptCase{"MergeBackThreeInOrder",
                   {{back("x"), {"x"}},
                    {back("y"), {"x", "y"}},
                    {back("z"), {"x", "y", "z"}},
                    {mergeAtBack('f'), {"x", "yz"}}}},
        ScriptCase{"MergeBackThreeReversed",
                   {{back("x"), {"x"}},
                    {back("y"), {"x", "y"}},
                    {back("z"), {"x", "y", "z"}},
                    {mergeAtBack('r'), {"x", "zy"}}}},
        ScriptCase{"MergeWithEmptyStrings",
                   {{back(""), {""}},
                    {back("y"), {"", "y"}},
                    {back(""), {"", "y", ""}},
                    {mergeAtFront('f'), {"y", ""}},
                    {mergeAtBack('r'), {"y"}},
                    {back(""), {"y", ""}},
                    {kLeaveFront, {""}},
                    {front(""), {"", ""}},
                    {mergeAtFront('f'), {""}}}},
        ScriptCase{"MergeDownToOne",
                   {{back("a"), {"a"}},
                    {back("b"), {"a", "b"}},
                    {back("c"), {"a", "b", "c"}},
                    {back("d"), {"a", "b", "c", "d"}},
                    {mergeAtBack('f'), {"a", "b", "cd"}},
                    {mergeAtFront('r'), {"ba", "cd"}},
                    {mergeAtBack('f'), {"bacd"}}}},
        ScriptCase{"ReverseEmptyAndOne", {{kReverse, {}}, {back("a"), {"a"}}, {kReverse, {"a"}}}},
        ScriptCase{"ReverseThreeTwiceThenUse",
                   {{back("w"), {"w"}},
                    {back("x"), {"w", "x"}},
                    {back("y"), {"w", "x", "y"}},
                    {kReverse, {"y", "x", "w"}},
                    {kReverse, {"w", "x", "y"}},
                    {kReverse, {"y", "x", "w"}},
                    {front("v"), {"v", "y", "x", "w"}},
                    {back("z"), {"v", "y", "x", "w", "z"}},
                    {mergeAtFront('f'), {"vy", "x", "w", "z"}},
                    {mergeAtBack('r'), {"vy", "x", "zw"}},
                    {kLeaveBack, {"vy", "x"}},
                    {kLeaveFront, {"x"}}}}),
    [](const testing::TestParamInfo<ScriptCase> &info) { return std::string(info.param.name); });

// With one string, first and last are the same node and both of its links are null.
TEST_F(SqueueTest, OneStringIsBothEnds) {
  addFront(squeue, "only");
  EXPECT_EQ(squeue->first, squeue->last);
  EXPECT_EQ(peekFront(squeue), peekBack(squeue));
  EXPECT_EQ(squeue->first->next, nullptr);
  EXPECT_EQ(squeue->first->prev, nullptr);
}

TEST_F(SqueueTest, MergeOfTwoLeavesOneNodeAtBothEnds) {
  // Each pass starts from an empty queue, since nuke at the end of the loop empties it. After a
  // merge of two, the front node must remain as both first and last.
  for (auto merge : {mergeFront, mergeBack}) {
    addBack(squeue, "x");
    addBack(squeue, "y");
    SqueueNode *frontNode = squeue->first;
    merge(squeue, 'f');
    EXPECT_EQ(squeue->first, frontNode) << "the front node survives";
    EXPECT_EQ(squeue->last, frontNode);
    EXPECT_EQ(peekFront(squeue), peekBack(squeue));
    nuke(squeue);
  }
}

// Changing the caller's buffer after adding it must leave the stored texts unchanged. EXPECT_NE
// compares the two pointers, so each node must hold its own separate copy and not share one.
TEST_F(SqueueTest, StoresItsOwnCopy) {
  char text[] = "hola";
  addBack(squeue, text);
  addFront(squeue, text);
  text[0] = 'X';
  expectHolds({"hola", "hola"});
  EXPECT_NE(peekFront(squeue), peekBack(squeue));
}

// Only 'f' and 'r' are legal directions; uppercase letters, other letters and a space must each
// give one line on standard error naming the character. Nothing may go to standard output, and the
// queue must keep x, y, z.
TEST_F(SqueueTest, IllegalDirectionsAreReportedAndChangeNothing) {
  addBack(squeue, "x");
  addBack(squeue, "y");
  addBack(squeue, "z");
  const std::vector<std::function<void(char)>> operations{[&](char d) { print(squeue, d); },
                                                          [&](char d) { mergeFront(squeue, d); },
                                                          [&](char d) { mergeBack(squeue, d); }};
  for (char direction : {'F', 'x', 'R', ' '}) {
    for (const auto &operation : operations) {
      std::string out;
      std::string err =
          captured([&] { out = captured([&] { operation(direction); }, false); }, true);
      EXPECT_EQ(err, std::string("Error, illegal direction ") + direction + "\n");
      EXPECT_EQ(out, "");
      expectHolds({"x", "y", "z"});
    }
  }
}

// Precondition reports: file relative to the source root, line, function and expression.
const std::string kSource = "squeue/squeue.cpp";
const std::string kTwoStrings = "squeue->first != NULL && squeue->first->next != NULL";

// The line numbers passed here must match the assertions in squeue/squeue.cpp; moving those lines
// changes the expected reports.
std::string report(int line, const std::string &function, const std::string &expression) {
  return assertReport(kSource, line, function, expression);
}

using SqueueDeathTest = SqueueTest;

TEST_F(SqueueDeathTest, EndOperationsNeedAString) {
  // The second round makes the queue empty again by adding one string and removing it, so the same
  // preconditions are checked on a queue that has been used.
  for (int round = 0; round < 2; ++round) { // fresh, then emptied by leaveFront
    EXPECT_DEATH(leaveFront(squeue), report(72, "void leaveFront(Squeue*)", "!isEmpty(squeue)"));
    EXPECT_DEATH(peekBack(squeue), report(94, "const char* peekBack(Squeue*)", "!isEmpty(squeue)"));
    EXPECT_DEATH(leaveBack(squeue), report(99, "void leaveBack(Squeue*)", "!isEmpty(squeue)"));
    EXPECT_DEATH(peekFront(squeue),
                 report(120, "const char* peekFront(Squeue*)", "!isEmpty(squeue)"));
    addBack(squeue, "a");
    leaveFront(squeue);
  }
}

TEST_F(SqueueDeathTest, MergesNeedTwoStringsWhateverTheDirection) {
  // The first round checks an empty queue and the second a queue of one string, which is added at
  // the end of the first round. Including the illegal direction 'x' shows that the two-string
  // assertion is reported even when the direction is not legal.
  for (int strings = 0; strings < 2; ++strings) {
    for (char direction : {'f', 'r', 'x'}) {
      EXPECT_DEATH(mergeFront(squeue, direction),
                   report(169, "void mergeFront(Squeue*, char)", kTwoStrings));
      EXPECT_DEATH(mergeBack(squeue, direction),
                   report(219, "void mergeBack(Squeue*, char)", kTwoStrings));
    }
    addBack(squeue, "one");
  }
}

// The checking clients as programs.
struct ClientCase {
  const char *name;
  const char *program;
  const char *output;
};
void PrintTo(const ClientCase &client, std::ostream *out) { *out << client.name; }

class ClientProgramTest : public testing::TestWithParam<ClientCase> {};

TEST_P(ClientProgramTest, WritesItsListingsAndExitsCleanly) {
  // Each client is run once with no arguments and once with two, both times with text on standard
  // input; the same output is expected from both runs, so neither the arguments nor the input may
  // change it.
  for (const auto &args : {std::vector<std::string>{}, std::vector<std::string>{"ignored", "x"}}) {
    ProcessResult result = runProcess(GetParam().program, args, "ignored input\n");
    EXPECT_EQ(result.out, GetParam().output);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitStatus, 0);
  }
}

// Each expected output is two listings in the format built by listing above.
INSTANTIATE_TEST_SUITE_P(
    Programs, ClientProgramTest,
    testing::Values(
        ClientCase{"squeue_check", SQUEUE_CHECK,
                   "stack is:\n\tHola\n\tMundo!aaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbb!\n"
                   "stack is:\n\taaaaaaa!bbbbbbbbbbbbbbbbbbbb!\n"},
        ClientCase{
            "squeue_client", SQUEUE_CLIENT,
            "stack is:\n\tHola\n\taaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbb!\n\tMundo!\n"
            "stack is:\n\tHola\n\taaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbb!\n\tMundo!\n"}),
    [](const testing::TestParamInfo<ClientCase> &info) { return std::string(info.param.name); });

} // namespace
