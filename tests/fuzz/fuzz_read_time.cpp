// Feeds arbitrary bytes to flight_picker's "%d:%d" reader and compares it with the reference:
// an integer, a colon right after it, and a second integer.
#include "../../exercises/closest_flight.cpp"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::FILE *file = openBytes(data, size);
  if (file == nullptr) {
    return 0;
  }
  int32_t hours = 0, minutes = 0;
  bool outOfRange = false;
  const bool ok = read_time(file, &hours, &minutes, &outOfRange);
  std::fclose(file);

  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  const IntReading first = referenceInt(bytes);
  bool expectedOk = first.found && !first.outOfRange && first.end < size && bytes[first.end] == ':';
  IntReading second;
  if (expectedOk) {
    second = referenceInt(bytes.substr(first.end + 1));
    expectedOk = second.found && !second.outOfRange;
  }
  FUZZ_CHECK(ok == expectedOk);
  FUZZ_CHECK(!ok || (hours == first.value && minutes == second.value));
  return 0;
}
