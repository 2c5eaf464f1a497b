// The API's answers, apart from HTTP: what each endpoint makes of a request's body.
#ifndef LABKIT_WORDSEARCH_SERVE_API_H
#define LABKIT_WORDSEARCH_SERVE_API_H

#include "labkit/wordsearch.h"

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace labkit::wordsearch::serve {

// An answer: its status, body, type and the headers it adds.
struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::map<std::string, std::string> headers;
};

// An error's answer: {"error": message}.
Reply errorReply(int status, const std::string &message);

// A file the API writes: its path, format, and whether it is the answer key.
struct FileRoute {
  std::string_view path;
  Format format;
  bool key;
  std::string_view extension;
  std::string_view contentType;
};

std::span<const FileRoute> fileRoutes();

// POST /api/make: the puzzle as JSON, with its sheet as SVG.
Reply makeReply(std::string_view body);

// POST of a file route: the file, as an attachment named after the title.
Reply fileReply(const FileRoute &route, std::string_view body);

// GET /api/options: the choices the page offers (languages, shapes, papers, direction sets)
// and the limits.
Reply optionsReply();

// A file name made of the title's ASCII letters, digits, spaces, '-' and '_' (a run of others
// becomes one '_'), at most 80 of them; "word-search" for none.
std::string safeFileName(std::string_view title);

} // namespace labkit::wordsearch::serve

#endif
