// Feeds arbitrary bytes to a program's "%d"-style integer reader and compares what it takes
// with the reference reading. PROGRAM_SOURCE names the program's source.
#include PROGRAM_SOURCE
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::FILE *file = openBytes(data, size);
  if (file == nullptr) {
    return 0;
  }
  int32_t value = 0;
  bool outOfRange = false;
  const bool ok = read_int(file, &value, &outOfRange);
  const long position = std::ftell(file);
  std::fclose(file);
  const IntReading expected =
      referenceInt(std::string_view(reinterpret_cast<const char *>(data), size));
  FUZZ_CHECK(ok == (expected.found && !expected.outOfRange));
  FUZZ_CHECK(outOfRange == expected.outOfRange);
  FUZZ_CHECK(!ok || value == expected.value);
  FUZZ_CHECK(!expected.found || position == static_cast<long>(expected.end));
  return 0;
}
