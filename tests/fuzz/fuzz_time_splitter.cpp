// Runs time_splitter on an arbitrary argument: it either fails in the one orderly way or
// prints a time whose parts add up to the count modulo one day.
#include "../../exercises/split_time.cpp"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string argument(reinterpret_cast<const char *>(data), size);
  argument.resize(std::min(argument.size(), argument.find('\0')));
  char name[] = "time_splitter";
  char *argv[] = {name, argument.data(), nullptr};
  const int status = time_splitter_main(2, argv);
  FUZZ_CHECK(status == 0 || status == 1);

  errno = 0;
  char *end = nullptr;
  const long long count = std::strtoll(argument.c_str(), &end, 10);
  if (end != argument.c_str() && errno == 0) {
    int32_t hr = 0, min = 0, sec = 0;
    split_time(count, &hr, &min, &sec);
    FUZZ_CHECK(int64_t{hr} * 3600 + min * 60 + sec == count % 86400);
    FUZZ_CHECK(hr > -24 && hr < 24 && min > -60 && min < 60 && sec > -60 && sec < 60);
  }
  return 0;
}
