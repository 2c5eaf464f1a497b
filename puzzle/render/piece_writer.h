// Text written in pieces: gathered up to about 64 KB, then handed to a sink, so that a long
// output is never held whole. Once the sink refuses a piece, or the writer fails, the rest is
// dropped.
#ifndef LABKIT_WORDSEARCH_RENDER_PIECE_WRITER_H
#define LABKIT_WORDSEARCH_RENDER_PIECE_WRITER_H

#include "labkit/wordsearch_render.h"

#include <optional>
#include <string>
#include <string_view>

namespace labkit::wordsearch {

class PieceWriter {
public:
  explicit PieceWriter(const ByteSink &sink) : sink_(sink) {}
  PieceWriter(const PieceWriter &) = delete;
  PieceWriter &operator=(const PieceWriter &) = delete;
  ~PieceWriter() { finish(); }

  PieceWriter &operator<<(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kPiece) {
      flush();
    }
    return *this;
  }

  // Hands over what is gathered; true when the sink took every piece.
  bool finish() {
    flush();
    return taken_;
  }

  // Stops the output for a reason of the writer's own (what it writes cannot be made): nothing
  // more goes to the sink, and error() says why.
  void fail(Error error) {
    error_ = std::move(error);
    buffer_.clear();
    taken_ = false;
  }
  const std::optional<Error> &error() const { return error_; }

private:
  static constexpr size_t kPiece = size_t{1} << 16;

  void flush() {
    if (taken_ && !buffer_.empty()) {
      taken_ = sink_(buffer_);
    }
    buffer_.clear();
  }

  const ByteSink &sink_;
  std::string buffer_;
  bool taken_ = true;
  std::optional<Error> error_;
};

// What write(sink) hands its sink, as one text.
template <typename Write> std::string gathered(Write write) {
  std::string text;
  write([&text](std::string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

// What write(sink) hands its sink, whole, or the Error that write returns in place of its
// Result<bool>.
template <typename Write> Result<std::string> gatheredOrError(Write write) {
  std::optional<Error> error;
  std::string bytes = gathered([&](const ByteSink &sink) {
    const Result<bool> written = write(sink);
    if (!written) {
      error = written.error();
    }
  });
  if (error) {
    return *error;
  }
  return bytes;
}

// What write(out) writes, as one text.
template <typename Write> std::string writtenText(Write write) {
  return gathered([&write](const ByteSink &sink) {
    PieceWriter out(sink);
    write(out);
  });
}

} // namespace labkit::wordsearch

#endif
