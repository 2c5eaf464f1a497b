// Tests of the eight console programs: each program run as a user would run it, with its
// arguments and standard input, and the functions that carry the logic called directly.
#include "cli_case.h"
#include "linked_list.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The functions under test, from the programs' own sources (compiled here without their
// main functions' names clashing).
node *find_last(node *list, int32_t value);
// Takes the departure and arrival as minutes after midnight, as PrintClosestTime feeds them: 480
// prints as 08:00 a.m.
void print_closest_time(int32_t departure_time, int32_t arrival_time);
// Writes hours, minutes and seconds through the three pointers; SplitTime shows that hours wrap at
// a day and that every component takes the count's sign.
void split_time(int64_t total_sec, int32_t *hr, int32_t *min, int32_t *sec);
// A qsort comparator: each argument points at an array element that is itself a char pointer, so
// callers pass &words[i], not the string.
int myCompare(const void *first, const void *second);
// The error number is a count kept across calls, so the first call in a process prints 1 and each
// later call prints the next number.
void print_error(const char *text);

namespace {

// --- last_match_finder ---------------------------------------------------------------------

const std::string kSearchPrompt = "Enter number you want to search for:";
// The search result follows the prompt on the same line, because the input typed after the prompt
// is not echoed into standard output.
CliCase found(const std::string &name, const std::string &input, const std::string &line) {
  return {name, {}, input, kSearchPrompt + line + "\n"};
}
// On a reading failure, standard output holds only the prompt, and standard error carries the
// program-name prefix with exit status 1.
CliCase searchError(const std::string &name, const std::string &input, const std::string &err) {
  return {name, {}, input, kSearchPrompt, "last_match_finder: " + err + "\n", 1};
}

class LastMatchFinder : public testing::TestWithParam<CliCase> {};
TEST_P(LastMatchFinder, Run) { expectRun(LAST_MATCH_FINDER, GetParam()); }
// The list is built by prepending, so the tail holds the first entry: 5 appears with a, e and g,
// and a is the expected match. Arguments never change the outcome, and 2147483648 is the first
// value out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastMatchFinder,
    testing::Values(
        found("HeadNode", "3\n", "Node found: value = 3 and marker = h"),
        found("Four", "4\n", "Node found: value = 4 and marker = c"),
        found("FiveNearestTheTail", "5\n", "Node found: value = 5 and marker = a"),
        found("Seven", "7", "Node found: value = 7 and marker = f"),
        found("TenNearestTheTail", "10\n", "Node found: value = 10 and marker = b"),
        found("WhiteSpaceAndTrailingText", " \n\t+10 and more\n",
              "Node found: value = 10 and marker = b"),
        found("Zero", "0\n", "Number not found!"), found("Six", "6\n", "Number not found!"),
        found("Negative", "-5\n", "Number not found!"),
        found("SmallestInt", "-2147483648\n", "Number not found!"),
        CliCase{"ArgumentsIgnored",
                {"7", "x"},
                "5\n",
                kSearchPrompt + "Node found: value = 5 and marker = a\n"},
        searchError("EmptyInput", "", "expected an integer"),
        searchError("Text", "five\n", "expected an integer"),
        searchError("SignAlone", "-\n", "expected an integer"),
        searchError("BeyondInt", "2147483648\n", "number out of range"),
        searchError("SmallestIntWithMoreDigits", "-2147483648847679\n", "number out of range"),
        searchError("FarBeyondInt", "-99999999999999999999999\n", "number out of range")),
    cliCaseName);

// Builds the same eight-node list that the last_match_finder program searches, then queries
// find_last directly.
TEST(FindLast, ReturnsTheMatchNearestTheTail) {
  node *list = nullptr;
  const std::pair<int32_t, char> entries[] = {{5, 'a'}, {10, 'b'}, {4, 'c'}, {10, 'd'},
                                              {5, 'e'}, {7, 'f'},  {5, 'g'}, {3, 'h'}};
  for (const auto &[value, marker] : entries) {
    list = add_to_list(list, value, marker);
  }
  // The head is the last entry added, which confirms that add_to_list prepends, and so that the
  // tail is the list's first entry.
  EXPECT_EQ(list->marker, 'h') << "each node goes in front";
  // For 10, nodes b and d both match; b was added first, so it lies nearer the tail and is the one
  // expected.
  const std::pair<int32_t, char> expected[] = {{3, 'h'}, {4, 'c'}, {5, 'a'}, {7, 'f'}, {10, 'b'}};
  for (const auto &[value, marker] : expected) {
    const node *match = find_last(list, value);
    ASSERT_NE(match, nullptr) << value;
    EXPECT_EQ(match->value, value);
    EXPECT_EQ(match->marker, marker);
  }
  EXPECT_EQ(find_last(list, 6), nullptr);
  // Next is read before each node is freed, because the node's memory is gone once free returns.
  while (list != nullptr) {
    node *next = list->next;
    std::free(list);
    list = next;
  }
  // An empty list yields null rather than touching a node.
  EXPECT_EQ(find_last(nullptr, 5), nullptr);
}

// --- flight_picker -------------------------------------------------------------------------

const std::string kTimePrompt = "Enter a 24-hour time: ";
// One line per flight, in departure order 480, 583, 679 and 767 minutes; the FlightPicker cases
// index into this array.
const std::string kFlightLines[] = {"Closest departure time is 08:00 a.m, arriving at 10:16 a.m\n",
                                    "Closest departure time is 09:43 a.m, arriving at 11:52 a.m\n",
                                    "Closest departure time is 11:19 a.m, arriving at 01:31 p.m\n",
                                    "Closest departure time is 12:47 p.m, arriving at 03:00 p.m\n"};

// Index picks the flight whose line must follow the prompt.
CliCase flight(const std::string &name, const std::string &input, int index) {
  return {name, {}, input, kTimePrompt + kFlightLines[index]};
}
CliCase timeError(const std::string &name, const std::string &input, const std::string &err) {
  return {name, {}, input, kTimePrompt, "flight_picker: " + err + "\n", 1};
}
// The reply to malformed input; values that parse but do not fit in int get "number out of range"
// instead.
const std::string kNotATime = "expected a time as hours:minutes";

class FlightPicker : public testing::TestWithParam<CliCase> {};
TEST_P(FlightPicker, Run) { expectRun(FLIGHT_PICKER, GetParam()); }
// Ties go to the earlier flight: 10:31 is 631 minutes, 48 after 583 and 48 before 679, so flight 1
// wins. 8:51 is 531, 51 from 480 against 52 to 583. There is no wrap past midnight, so 25:00
// (1500) picks flight 3, and 8:75 is read as 555 minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlightPicker,
    testing::Values(
        flight("LastMinuteOfFlight0", "8:51\n", 0), flight("FirstMinuteOfFlight1", "8:52\n", 1),
        flight("TieGoesToFlight1", "10:31\n", 1), flight("After10_31", "10:32\n", 2),
        flight("TieGoesToFlight2", "12:03\n", 2), flight("After12_03", "12:04\n", 3),
        flight("Midnight", "0:00\n", 0), flight("LastMinuteOfTheDay", "23:59\n", 3),
        flight("HoursBeyondTheDay", "25:00\n", 3), flight("NegativeTime", "-5:00\n", 0),
        flight("MinutesBeyondTheHour", "8:75\n", 1),
        flight("LargestValuesDoNotOverflow", "2147483647:2147483647\n", 3),
        flight("SmallestValuesDoNotOverflow", "-2147483648:-2147483648\n", 0),
        flight("SpaceBeforeTheMinutes", " 10: 32\n", 2), timeError("EmptyInput", "", kNotATime),
        timeError("NoColon", "1030\n", kNotATime), timeError("NoMinutes", "10:\n", kNotATime),
        timeError("SpaceBeforeTheColon", "10 :30\n", kNotATime),
        timeError("Text", "x:30\n", kNotATime),
        timeError("HoursBeyondInt", "99999999999:00\n", "number out of range"),
        timeError("MinutesBeyondInt", "1:2147483648\n", "number out of range"),
        timeError("SmallestIntWithMoreDigits", "-21474836480:0\n", "number out of range")),
    cliCaseName);

// The fflush is needed so that text still in stdio's buffer reaches the capture before it is
// collected; without it, the capture could come back empty.
std::string closestTimeLine(int32_t departure, int32_t arrival) {
  testing::internal::CaptureStdout();
  print_closest_time(departure, arrival);
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Feeds the departure and arrival minutes behind kFlightLines, so each printed line must match its
// entry exactly.
TEST(PrintClosestTime, TwelveHourForm) {
  const int32_t flights[][2] = {{480, 616}, {583, 712}, {679, 811}, {767, 900}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(closestTimeLine(flights[i][0], flights[i][1]), kFlightLines[i]);
  }
  // Noon is 12:00 p.m., and the arrival of 811 minutes formats as 01:31 p.m.
  EXPECT_EQ(closestTimeLine(12 * 60, 13 * 60 + 31),
            "Closest departure time is 12:00 p.m, arriving at 01:31 p.m\n");
  // Minute 0 prints as 00:00 a.m., not 12:00 a.m.
  EXPECT_EQ(closestTimeLine(11 * 60 + 59, 0),
            "Closest departure time is 11:59 a.m, arriving at 00:00 a.m\n");
}

// --- avg -----------------------------------------------------------------------------------

struct AvgCase {
  std::string name;
  std::string contents;
  std::string out;
  // Only the first "@" is replaced, by the scratch file's path, since that path changes on each
  // run.
  std::string err; // "@" stands for the file's path
};
// Makes gtest print the case name instead of a byte dump of the struct.
void PrintTo(const AvgCase &c, std::ostream *out) { *out << c.name; }

class Avg : public testing::TestWithParam<AvgCase> {};

TEST_P(Avg, AveragesTheFile) {
  const AvgCase &c = GetParam();
  // The scratch directory lives only for the test, so each case writes its own file.
  const ScratchDir scratch;
  const std::string path = scratch.write(c.name + ".txt", c.contents);
  std::string err = c.err;
  if (const auto at = err.find('@'); at != std::string::npos) {
    err.replace(at, 1, path);
  }
  // A nonempty expected error means exit status 1; a successful average exits 0.
  expectRun(AVG, {c.name, {path}, "", c.out, err, err.empty() ? 0 : 1});
}

// Inclusive range, one number per line: lines(1, 25) sums to 325, and 325 / 25 gives 13.
std::string lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) {
    text += std::to_string(i) + "\n";
  }
  return text;
}

// Averages print with six significant digits, as 1.33333 and 1.23457e+08 show. ZeroByte gives its
// length, 4, because a plain literal would end at the zero byte. A failure names the line, and a
// file with no numbers names none.
INSTANTIATE_TEST_SUITE_P(
    Files, Avg,
    testing::Values(AvgCase{"OneToFour", "1\n2\n3\n4\n", "The average is 2.5\n", ""},
                    AvgCase{"WholeAverage", "10\n20\n30\n", "The average is 20\n", ""},
                    AvgCase{"FiveDigitsAreOneNumber", "12345\n", "The average is 12345\n", ""},
                    AvgCase{"BlankLinesAreSkipped", "1\n\n   \n3\n", "The average is 2\n", ""},
                    AvgCase{"SignsSpacesAndCrLf", "  -4  \n+6\r\n", "The average is 1\n", ""},
                    AvgCase{"NoLastLineEnd", "7\n8", "The average is 7.5\n", ""},
                    AvgCase{"MoreThanTwentyNumbers", lines(1, 25), "The average is 13\n", ""},
                    AvgCase{"SixSignificantDigits", "1\n1\n2\n", "The average is 1.33333\n", ""},
                    AvgCase{"ExponentForm", "123456789\n", "The average is 1.23457e+08\n", ""},
                    AvgCase{"IntLimits", "2147483647\n-2147483648\n", "The average is -0.5\n", ""},
                    AvgCase{"Text", "1\nabc\n", "", "avg: @:2: not a number\n"},
                    AvgCase{"TrailingText", "12abc\n", "", "avg: @:1: not a number\n"},
                    AvgCase{"Decimal", "1.5\n", "", "avg: @:1: not a number\n"},
                    AvgCase{"SignAlone", "-\n", "", "avg: @:1: not a number\n"},
                    AvgCase{"ZeroByte", std::string("4\n\0\n", 4), "", "avg: @:2: not a number\n"},
                    AvgCase{"SmallestIntWithMoreDigits", "-21474836481\n", "",
                            "avg: @:1: number out of range\n"},
                    AvgCase{"BeyondInt", "1\n2\n2147483648\n", "",
                            "avg: @:3: number out of range\n"},
                    AvgCase{"EmptyFile", "", "", "avg: @: no numbers\n"},
                    AvgCase{"OnlyBlankLines", "\n \n", "", "avg: @: no numbers\n"}),
    [](const testing::TestParamInfo<AvgCase> &info) { return info.param.name; });

// The usage text goes to standard output with exit status 1, while a missing file gets a message
// without the "avg: " prefix.
TEST(AvgCommandLine, UsageAndOpenFailures) {
  const std::string usage = "Usage: ./avg <input_file>\n";
  expectRun(AVG, {"NoArgument", {}, "", usage, "", 1});
  expectRun(AVG, {"TwoArguments", {"a", "b"}, "", usage, "", 1});
  expectRun(AVG, {"Missing",
                  {"/nonexistent/data.txt"},
                  "",
                  "",
                  "Problem opening file /nonexistent/data.txt\n",
                  1});
  const ScratchDir scratch;
  const std::string &directory = scratch.path();
  // A directory is reported with the program prefix and the system's error text after its path.
  expectRun(AVG, {"Directory", {directory}, "", "", "avg: " + directory + ": Is a directory\n", 1});
}

// --- word_sorter ---------------------------------------------------------------------------

std::string prompts(int count) {
  // One prompt per line read, including the empty line or end of input that stops the reading.
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "Enter word: ";
  }
  return text;
}
// Each sorted word is followed by one space, so the output ends with a space, or has nothing after
// "In sorted order: " when no word was read.
CliCase sorted(const std::string &name, const std::string &input, int promptCount,
               const std::string &words) {
  return {name, {}, input, prompts(promptCount) + "In sorted order: " + words};
}

// Zero-padding to three digits makes byte order agree with numeric order: w009 sorts before w010,
// whereas an unpadded w9 would sort after w10.
std::string numberedWords(int count, bool descending) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const int n = descending ? count - 1 - i : i;
    text += "w" + std::string(n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n) + "\n";
  }
  return text;
}
// The ascending list with each line end turned into a space, which is the sorter's output form
// with its trailing space.
std::string sortedNumberedWords(int count) {
  std::string text = numberedWords(count, false);
  for (char &c : text) {
    c = c == '\n' ? ' ' : c;
  }
  return text;
}

class WordSorter : public testing::TestWithParam<CliCase> {};
TEST_P(WordSorter, Run) { expectRun(WORD_SORTER, GetParam()); }
// The count is the number of prompts: four words plus the terminating empty line make 5 in
// ByteOrder. After 100 words no further prompt appears, so "extra" is never read. The eight-byte
// string keeps its zero byte, and a line that begins with that byte ends reading like an empty
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordSorter,
    testing::Values(
        sorted("EmptyFirstLine", "\n", 1, ""),
        sorted("ByteOrder", "pear\nApple\napple\nbanana\n\n", 5, "Apple apple banana pear "),
        sorted("DuplicatesKept", "b\na\nb\n\n", 4, "a b b "),
        sorted("PrefixFirst", "cats\ncat\nca\n\n", 4, "ca cat cats "),
        sorted("LineIsOneWord", "hello world\nabc\n\n", 3, "abc hello world "),
        sorted("EndOfInputEndsTheWords", "b\na\n", 3, "a b "),
        sorted("LastLineWithoutLineEnd", "bcd\nabc", 3, "abc bcd "),
        sorted("EmptyInput", "", 1, ""),
        // "\r\n" ends a line like "\n"; a lone "\r" is part of the word.
        sorted("CrLfLineEnds", "pear\r\napple\r\n\r\nafter\r\n", 3, "apple pear "),
        sorted("LoneCrIsText", "b\rc\na\r\n\n", 3, "a b\rc "),
        sorted("CrAtTheEndOfInputIsText", "b\na\r", 3, "a\r b "),
        sorted("EighteenCharacters", "abcdefghijklmnopqr\n\n", 2, "abcdefghijklmnopqr "),
        sorted("LongLineStoredWhole", std::string(5000, 'z') + "\ny\n\n", 3,
               "y " + std::string(5000, 'z') + " "),
        sorted("ZeroByteFirstEndsTheWords", std::string("b\n\0a\nc\n\n", 8), 2, "b "),
        sorted("HundredWordsStopReading", numberedWords(100, true) + "extra\n", 100,
               sortedNumberedWords(100)),
        CliCase{"ArgumentsIgnored", {"z"}, "b\na\n\n", prompts(3) + "In sorted order: a b "}),
    cliCaseName);

// Uppercase A (0x41) precedes lowercase a (0x61), and the word starting with byte 0xC3 sorts last.
// Compared as signed char, 0xC3 would be negative and that word would come first.
TEST(MyCompare, OrdersByUnsignedBytes) {
  const char *words[] = {"pear", "\xC3\xA9t\xC3\xA9", "Apple", "apple", "cat", "ca", "1"};
  std::qsort(words, 7, sizeof(char *), myCompare);
  const std::vector<std::string> expected{
      "1", "Apple", "apple", "ca", "cat", "pear", "\xC3\xA9t\xC3\xA9"};
  EXPECT_EQ(std::vector<std::string>(words, words + 7), expected);
  // Equal strings must compare as 0, so duplicates are kept in either order.
  const char *same[] = {"x", "x"};
  EXPECT_EQ(myCompare(&same[0], &same[1]), 0);
}

// --- time_splitter -------------------------------------------------------------------------

CliCase clock(const std::string &name, const std::string &seconds, const std::string &line) {
  // The count is the only argument; no standard input is given.
  return {name, {seconds}, "", line + "\n"};
}
// The usage message here goes to standard error, unlike avg's.
CliCase clockError(const std::string &name, std::vector<std::string> args, const std::string &err) {
  return {name, std::move(args), "", "", err + "\n", 1};
}

class TimeSplitter : public testing::TestWithParam<CliCase> {};
TEST_P(TimeSplitter, Run) { expectRun(TIME_SPLITTER, GetParam()); }
// Output wraps at a day: 2147483648 mod 86400 is 11648, which is 3 hours, 14 minutes and 8
// seconds. A leading number with trailing text is accepted, as 90s shows. Negative counts print a
// sign on each nonzero component after its zero padding.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSplitter,
    testing::Values(
        clock("Zero", "0", "00:00:00"), clock("Seconds", "59", "00:00:59"),
        clock("OneOfEach", "3661", "01:01:01"), clock("EndOfDay", "86399", "23:59:59"),
        clock("WholeDay", "86400", "00:00:00"), clock("NextDay", "90000", "01:00:00"),
        clock("TrailingText", "90s", "00:01:30"), clock("LeadingSpaceAndSign", " +42", "00:00:42"),
        clock("LargestInt", "2147483647", "03:14:07"), clock("BeyondInt", "2147483648", "03:14:08"),
        clock("LargestLong", "9223372036854775807", "15:30:07"),
        clock("SmallestLong", "-9223372036854775808", "-15:-30:-08"),
        clock("MinusOne", "-1", "00:00:-01"), clock("NegativeOneOfEach", "-3661", "-01:-01:-01"),
        CliCase{"ExtraArgumentsIgnored", {"61", "x"}, "", "00:01:01\n"},
        clockError("NoArgument", {}, "Usage: ./time_splitter <seconds>"),
        clockError("Word", {"abc"}, "time_splitter: the argument is not a number"),
        clockError("Empty", {""}, "time_splitter: the argument is not a number"),
        clockError("SignAlone", {"-"}, "time_splitter: the argument is not a number"),
        clockError("TextFirst", {"abc12"}, "time_splitter: the argument is not a number"),
        clockError("BeyondLong", {"9223372036854775808"},
                   "time_splitter: the number does not fit in 64 bits")),
    cliCaseName);

// C division truncates toward zero: -90061 % 86400 is -3661, giving -1, -1 and -1, while -86400
// leaves 0 in every component.
TEST(SplitTime, ComponentsKeepTheSignOfTheCount) {
  struct Case {
    int64_t seconds;
    int32_t hr, min, sec;
  };
  for (const Case &c :
       {Case{3661, 1, 1, 1}, Case{-3661, -1, -1, -1}, Case{-1, 0, 0, -1}, Case{-86400, 0, 0, 0},
        Case{-90061, -1, -1, -1}, Case{172799, 23, 59, 59}}) {
    // Seeding with 99 makes any component that split_time leaves unwritten show up as a mismatch.
    int32_t hr = 99, min = 99, sec = 99;
    split_time(c.seconds, &hr, &min, &sec);
    EXPECT_EQ(hr, c.hr) << c.seconds;
    EXPECT_EQ(min, c.min) << c.seconds;
    EXPECT_EQ(sec, c.sec) << c.seconds;
  }
}

// --- bill_breaker --------------------------------------------------------------------------

const std::string kAmountPrompt = "Enter a dollar amount: ";
// Greedy counts, largest bill first: 93 gives 4 twenties, leaving 13, which is one ten and 3 ones.
// Truncating division makes -37 give -1, -1, -1 and -2.
CliCase bills(const std::string &name, const std::string &input, int twenties, int tens, int fives,
              int ones) {
  return {name,
          {},
          input,
          kAmountPrompt + "$20 bills: " + std::to_string(twenties) +
              "\n$10 bills: " + std::to_string(tens) + "\n$5 bills: " + std::to_string(fives) +
              "\n$1 bills: " + std::to_string(ones) + "\n"};
}
CliCase amountError(const std::string &name, const std::string &input, const std::string &err) {
  return {name, {}, input, kAmountPrompt, "bill_breaker: " + err + "\n", 1};
}

class BillBreaker : public testing::TestWithParam<CliCase> {};
TEST_P(BillBreaker, Run) { expectRun(BILL_BREAKER, GetParam()); }
// 2147483647 / 20 is 107374182 with 7 left over, which is 0 tens, 1 five and 2 ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, BillBreaker,
    testing::Values(bills("NinetyThree", "93\n", 4, 1, 0, 3),
                    bills("ThirtyEight", "38", 1, 1, 1, 3), bills("Hundred", "100\n", 5, 0, 0, 0),
                    bills("Four", "4\n", 0, 0, 0, 4), bills("Zero", "0\n", 0, 0, 0, 0),
                    bills("Negative", "-37\n", -1, -1, -1, -2),
                    bills("LargestInt", "2147483647\n", 107374182, 0, 1, 2),
                    amountError("EmptyInput", "", "expected an integer"),
                    amountError("Text", "ten\n", "expected an integer"),
                    amountError("BeyondInt", "2147483648\n", "number out of range"),
                    amountError("SmallestIntWithMoreDigits", "-2147483648847679\n",
                                "number out of range")),
    cliCaseName);

// --- 32-bit boundaries, through each reading program's own reader --------------------------

struct IntBoundary {
  std::string name;
  std::string text;
  bool fits;
  // Selects the expected result only for fitting values; for values that do not fit, it is
  // ignored.
  bool smallest; // when it fits: the smallest value, otherwise the largest
};

// Leading zeros and a plus sign must not affect range checks. -21474836480 shares the smallest
// value's leading digits but is ten times larger, so a check on the digits alone would let it
// through.
const IntBoundary kIntBoundaries[] = {
    {"Smallest", "-2147483648", true, true},
    {"Largest", "2147483647", true, false},
    {"OneBelowTheSmallest", "-2147483649", false, false},
    {"OneAboveTheLargest", "2147483648", false, false},
    {"SmallestWithLeadingZeros", "-0002147483648", true, true},
    {"LargestWithSignAndLeadingZeros", "+0002147483647", true, false},
    {"SmallestWithMoreDigits", "-21474836480", false, false},
    {"LargestWithMoreDigits", "21474836470", false, false},
    {"FarBelow", "-99999999999999999999", false, false}};

// No fitting boundary value is in the searched list, so each fitting one reports not found.
TEST(IntBoundaries, LastMatchFinder) {
  for (const IntBoundary &b : kIntBoundaries) {
    SCOPED_TRACE(b.name);
    expectRun(LAST_MATCH_FINDER, b.fits
                                     ? found(b.name, b.text + "\n", "Number not found!")
                                     : searchError(b.name, b.text + "\n", "number out of range"));
  }
}

TEST(IntBoundaries, BillBreaker) {
  for (const IntBoundary &b : kIntBoundaries) {
    SCOPED_TRACE(b.name);
    const std::string input = b.text + "\n";
    // The smallest value gives -107374182 twenties with -8 left over, which yields 0 tens, -1 five
    // and -3 ones.
    expectRun(BILL_BREAKER, !b.fits      ? amountError(b.name, input, "number out of range")
                            : b.smallest ? bills(b.name, input, -107374182, 0, -1, -3)
                                         : bills(b.name, input, 107374182, 0, 1, 2));
  }
}

TEST(IntBoundaries, FlightPickerHoursAndMinutes) {
  for (const IntBoundary &b : kIntBoundaries) {
    SCOPED_TRACE(b.name);
    // Each boundary is tried once as the hours and once as the minutes; the smallest picks flight
    // 0 and the largest flight 3, since there is no wrap past midnight.
    for (const std::string &input : {b.text + ":0\n", "0:" + b.text + "\n"}) {
      expectRun(FLIGHT_PICKER, !b.fits ? timeError(b.name, input, "number out of range")
                                       : flight(b.name, input, b.smallest ? 0 : 3));
    }
  }
}

// --- half_reverser -------------------------------------------------------------------------

CliCase reversal(const std::string &name, const std::string &input, const std::string &reversed) {
  // Input is not echoed, so the result follows the prompt directly.
  return {name, {}, input, "Enter a message: Reversal of first half: " + reversed + "\n"};
}
std::string reversedPrefix(const std::string &text, size_t count) {
  // Reverse iterators from rend() minus count up to rend() run from text[count - 1] back to
  // text[0], which is the first count bytes reversed.
  return std::string(text.rend() - static_cast<std::ptrdiff_t>(count), text.rend());
}
// 1000 letters cycling from a to z, long enough to exceed any short line buffer while keeping each
// expected reversal computable.
const std::string kLongLine = [] {
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    text += static_cast<char>('a' + i % 26);
  }
  return text;
}();

class HalfReverser : public testing::TestWithParam<CliCase> {};
TEST_P(HalfReverser, Run) { expectRun(HALF_REVERSER, GetParam()); }
// The half is the length divided by two, so hello gives 2 and the result "eh". "\r\n" ends a line,
// but a lone "\r" counts as a byte: "a\rb" has 3 bytes, giving "a". Reversal is by bytes, so the
// two bytes of e-acute come out swapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, HalfReverser,
    testing::Values(
        reversal("EvenLength", "abcdef\n", "cba"),
        reversal("MiddleBelongsToTheSecondHalf", "hello\n", "eh"),
        reversal("OneCharacter", "a\n", ""), reversal("EmptyLine", "\n", ""),
        reversal("EmptyInput", "", ""), reversal("NoLineEnd", "abcd", "ba"),
        reversal("CrLfLineEnd", "abc\r\n", "a"), reversal("CrLfOnly", "\r\n", ""),
        reversal("LoneCrIsText", "a\rb\n", "a"), reversal("CrAtTheEndOfInputIsText", "abc\r", "ba"),
        reversal("OnlyTheFirstLine", "abcd\nefgh\n", "ba"),
        reversal("NinetyNineCharacters", kLongLine.substr(0, 99) + "\n",
                 reversedPrefix(kLongLine, 49)),
        reversal("LongLineReadWhole", kLongLine + "\n", reversedPrefix(kLongLine, 500)),
        reversal("BytesNotCharacters", "\xC3\xA9" + std::string("ab\n"),
                 "\xA9\xC3"), // e-acute is two bytes
        CliCase{
            "ArgumentsIgnored", {"x"}, "abcd\n", "Enter a message: Reversal of first half: ba\n"}),
    cliCaseName);

// --- error_numberer ------------------------------------------------------------------------

TEST(ErrorNumberer, ThreeNumberedLines) {
  // An argument must not change the three numbered lines.
  for (const auto &args : {std::vector<std::string>{}, std::vector<std::string>{"x"}}) {
    expectRun(ERROR_NUMBERER,
              {"Run", args, "", "Error 1: Test 1\nError 2: Test 2\nError 3: Test 3\n"});
  }
}

// The counter persists between calls, and an empty message still takes its number.
TEST(PrintError, NumberCountsEveryCall) {
  testing::internal::CaptureStdout();
  print_error("first");
  print_error("");
  print_error("third");
  print_error("fourth");
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error 1: first\nError 2: \nError 3: third\nError 4: fourth\n");
}

} // namespace
