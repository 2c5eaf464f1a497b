// The server's limits: one table, which the server enforces and the help shows.
#ifndef LABKIT_WORDSEARCH_SERVE_SERVER_LIMITS_H
#define LABKIT_WORDSEARCH_SERVE_SERVER_LIMITS_H

#include <string_view>

namespace labkit::wordsearch::serve {

enum class Limit {
  kBodyBytes,
  kHeaderBytes,
  kReadSeconds,
  kWords,
  kWordLetters,
  kSide,
  kWorkSeconds,
  kWorkersPerCore,
  kQueuedConnections,
  kOverdueWorks,
};

struct LimitRow {
  Limit limit;
  long value;
  std::string_view what; // for the help: "a request's body, in bytes"
};

inline constexpr LimitRow kLimits[] = {
    {Limit::kBodyBytes, 1 << 20, "bytes of a request's body (past it: 413)"},
    {Limit::kHeaderBytes, 8192, "bytes of a header line (fixed when cpp-httplib was built)"},
    {Limit::kReadSeconds, 10, "seconds to read a request"},
    {Limit::kWords, 2000, "words in a puzzle"},
    {Limit::kWordLetters, 100, "letters in a word"},
    {Limit::kSide, 200, "rows or columns of a grid"},
    {Limit::kWorkSeconds, 10, "seconds to make and draw a puzzle (past it: 503)"},
    {Limit::kWorkersPerCore, 4, "requests worked at once, per core"},
    {Limit::kQueuedConnections, 64, "connections waiting (past it: 503, Retry-After)"},
    {Limit::kOverdueWorks, 4, "works past their time still running (past it: 503)"},
};

// The value of a limit.
constexpr long limitOf(Limit limit) {
  for (const LimitRow &row : kLimits) {
    if (row.limit == limit) {
      return row.value;
    }
  }
  return 0;
}

} // namespace labkit::wordsearch::serve

#endif
