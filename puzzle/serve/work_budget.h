// Work against a time budget, for a maker that cannot be stopped from outside.
#ifndef LABKIT_WORDSEARCH_SERVE_WORK_BUDGET_H
#define LABKIT_WORDSEARCH_SERVE_WORK_BUDGET_H

#include "api.h"

#include <chrono>
#include <functional>

namespace labkit::wordsearch::serve {

// work's reply, worked on a thread of its own for at most `budget`; past it, a 503 that says
// so, while the work runs on to its end on its own (it is bounded by the request limits). While
// `mostOverdue` works past their time still run, new work is refused at once with a 503 and
// Retry-After, so that slow requests cannot pile up threads.
Reply replyWithin(const std::function<Reply()> &work, std::chrono::milliseconds budget,
                  long mostOverdue);

} // namespace labkit::wordsearch::serve

#endif
