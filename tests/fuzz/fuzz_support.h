// Helpers shared by the fuzz targets: a reader of the fuzzer's bytes and a check that stops
// the run in a way libFuzzer reports.
#ifndef LABKIT_FUZZ_SUPPORT_H
#define LABKIT_FUZZ_SUPPORT_H

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Any broken expectation is a finding: abort, so that libFuzzer saves the input.
#define FUZZ_CHECK(condition)                                                                      \
  do {                                                                                             \
    if (!(condition)) {                                                                            \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);           \
      std::abort();                                                                                \
    }                                                                                              \
  } while (false)

// Takes the fuzzer's bytes from the front; past the end every byte reads as zero.
class FuzzInput {
public:
  FuzzInput(const uint8_t *data, size_t size) : data_(data), size_(size) {}

  bool done() const { return position_ >= size_; }
  uint8_t byte() { return done() ? 0 : data_[position_++]; }

  // A text of up to 255 bytes, cut at its first zero byte as a C string would be.
  std::string text() {
    size_t length = byte();
    length = length < size_ - position_ ? length : size_ - position_;
    std::string taken(reinterpret_cast<const char *>(data_ + position_), length);
    position_ += length;
    return taken.substr(0, taken.find('\0'));
  }

private:
  const uint8_t *data_;
  size_t size_;
  size_t position_ = 0;
};

// The fuzzer's bytes as a read-only stream, or nullptr for no bytes.
inline std::FILE *openBytes(const uint8_t *data, size_t size) {
  return size == 0 ? nullptr : fmemopen(const_cast<uint8_t *>(data), size, "r");
}

// How scanf's "%d" reads bytes: white space skipped, an optional sign, decimal digits. found
// is false when no digit follows; end is where reading stops (the first byte not taken).
struct IntReading {
  bool found = false;
  bool outOfRange = false;
  int32_t value = 0;
  size_t end = 0;
};

inline IntReading referenceInt(std::string_view bytes) {
  IntReading reading;
  size_t i = 0;
  while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) {
    ++i;
  }
  const bool negative = i < bytes.size() && bytes[i] == '-';
  if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+')) {
    ++i;
  }
  std::string digits;
  for (; i < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[i])); ++i) {
    digits += bytes[i];
  }
  reading.end = i;
  reading.found = !digits.empty();
  if (reading.found) {
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    const int64_t magnitude = digits.size() > 10 ? INT64_MAX : std::stoll(digits);
    const int64_t value = negative ? -magnitude : magnitude;
    reading.outOfRange = value < INT32_MIN || value > INT32_MAX;
    reading.value = reading.outOfRange ? 0 : static_cast<int32_t>(value);
  }
  return reading;
}

#endif
