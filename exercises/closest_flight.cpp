// flight_picker: reads a time of day in 24-hour form and prints the flight of a fixed
// timetable whose departure is nearest to it, with departure and arrival in 12-hour form.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// One flight; both times in minutes since midnight.
struct flight_times {
  int32_t departure_time;
  int32_t arrival_time;
};

namespace {

// Reads an integer as scanf's "%d" does (white space skipped, an optional sign, decimal
// digits), leaving what follows unread. False when there is none or it needs more than
// 32 bits; then *outOfRange tells which.
bool read_int(std::FILE *in, int32_t *value, bool *outOfRange) {
  int c = std::getc(in);
  while (c != EOF && std::isspace(c)) {
    c = std::getc(in);
  }
  const bool negative = c == '-';
  if (c == '-' || c == '+') {
    c = std::getc(in);
  }
  int64_t magnitude = 0;
  bool anyDigit = false;
  while (c != EOF && std::isdigit(c)) {
    anyDigit = true;
    if (magnitude <= int64_t{INT32_MAX} + 1) { // past 2^31 no sign brings it in range
      magnitude = magnitude * 10 + (c - '0');
    }
    c = std::getc(in);
  }
  std::ungetc(c, in);
  const int64_t signedValue = negative ? -magnitude : magnitude;
  *outOfRange = anyDigit && (signedValue < INT32_MIN || signedValue > INT32_MAX);
  *value = static_cast<int32_t>(signedValue);
  return anyDigit && !*outOfRange;
}

// Reads "<hours>:<minutes>" as scanf's "%d:%d" does: the colon must follow the hours at once.
bool read_time(std::FILE *in, int32_t *hours, int32_t *minutes, bool *outOfRange) {
  if (!read_int(in, hours, outOfRange)) {
    return false;
  }
  const int c = std::getc(in);
  if (c != ':') {
    return false;
  }
  return read_int(in, minutes, outOfRange);
}

// Writes one time as "hh:mm a.m" or "hh:mm p.m"; 12 o'clock stays 12, 13 becomes 1.
void print_12_hour(const char *format_am, const char *format_pm, int32_t time) {
  bool afternoon = false;
  int32_t hour = time / 60;
  const int32_t mins = time % 60;
  if (hour > 11) {
    afternoon = true;
  }
  if (hour > 12) {
    hour -= 12;
  }
  std::printf(afternoon ? format_pm : format_am, hour, mins);
}

} // namespace

// Writes the chosen flight's departure and arrival in 12-hour form, on one line.
void print_closest_time(int32_t departure_time, int32_t arrival_time) {
  print_12_hour("Closest departure time is %.2d:%.2d a.m, ",
                "Closest departure time is %.2d:%.2d p.m, ", departure_time);
  print_12_hour("arriving at %.2d:%.2d a.m\n", "arriving at %.2d:%.2d p.m\n", arrival_time);
}

int main() {
  const flight_times flights[] = {{480, 616}, {583, 712}, {679, 811}, {767, 900}};

  std::printf("Enter a 24-hour time: ");
  int32_t input_hours = 0;
  int32_t input_mins = 0;
  bool outOfRange = false;
  if (!read_time(stdin, &input_hours, &input_mins, &outOfRange)) {
    std::fprintf(stderr, "flight_picker: %s\n",
                 outOfRange ? "number out of range" : "expected a time as hours:minutes");
    return 1;
  }

  // Hours and minutes are not limited to a day; 64 bits hold any pair of 32-bit values.
  const int64_t total_input_mins = int64_t{input_hours} * 60 + input_mins;
  int closest_index = 0;
  int64_t closest = std::llabs(total_input_mins - flights[0].departure_time);
  for (int index = 1; index < 4; ++index) {
    const int64_t difference = std::llabs(total_input_mins - flights[index].departure_time);
    if (difference < closest) { // on a tie the earlier flight keeps its place
      closest = difference;
      closest_index = index;
    }
  }
  print_closest_time(flights[closest_index].departure_time, flights[closest_index].arrival_time);

  // Output lost to a full disk is a failure; a reader that went away needs no message.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    if (errno != EPIPE) {
      std::fputs("flight_picker: cannot write standard output\n", stderr);
    }
    return 1;
  }
  return 0;
}
