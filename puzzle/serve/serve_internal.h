// The page server, as the command line starts it: `word_puzzle serve`.
#ifndef LABKIT_WORDSEARCH_SERVE_INTERNAL_H
#define LABKIT_WORDSEARCH_SERVE_INTERNAL_H

#include <string>

namespace labkit::wordsearch::serve {

// Where to listen, and whether to open the page in the desktop's browser.
struct ServeOptions {
  std::string host = "127.0.0.1";
  int port = 8080; // 0: a free port
  bool open = false;
};

// Serves the maker page and its API until SIGINT or SIGTERM, then finishes the requests in
// flight. Prints "word_puzzle: serving on http://HOST:PORT/" first, then a line per request,
// on standard error. The exit status: 0 after a signal, 1 when the address cannot be bound.
int serve(const ServeOptions &options);

// The server's limits, a line each, for the help.
std::string limitsHelp();

} // namespace labkit::wordsearch::serve

#endif
