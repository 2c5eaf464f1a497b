// Work against a time budget (see work_budget.h).
#include "work_budget.h"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace labkit::wordsearch::serve {

namespace {

// Works past their time budget that are still running.
std::atomic<long> overdueWorks{0};

// What one work shares with the request that waits for it.
struct WorkState {
  // The mutex makes finishing and timing out exclusive: whichever side takes it second sees the
  // other's flag, so an overdue count is never added without being taken back, or taken back
  // without being added.
  std::mutex mutex;
  bool done = false;
  bool overdue = false;
};

// Rounds up to whole seconds: a budget of 1500 ms gives "2".
std::string seconds(std::chrono::milliseconds time) {
  return std::to_string(std::chrono::ceil<std::chrono::seconds>(time).count());
}

} // namespace

Reply replyWithin(const std::function<Reply()> &work, std::chrono::milliseconds budget,
                  long mostOverdue) {
  // With mostOverdue at 4 and four overdue works still running, each new request gets this 503
  // until one of them ends.
  if (overdueWorks.load() >= mostOverdue) {
    Reply busy = errorReply(503, "the server is busy with puzzles that took too long");
    busy.headers["Retry-After"] = seconds(budget);
    return busy;
  }
  // Shared so the detached thread can still reach the state after this call has returned.
  auto state = std::make_shared<WorkState>();
  std::packaged_task<Reply()> task(work);
  std::future<Reply> reply = task.get_future();
  std::thread([task = std::move(task), state]() mutable {
    task();
    const std::lock_guard lock(state->mutex);
    state->done = true;
    if (state->overdue) {
      --overdueWorks;
    }
  }).detach();
  if (reply.wait_for(budget) != std::future_status::ready) {
    const std::lock_guard lock(state->mutex);
    // If the work ended between the timeout and taking the lock, its reply is returned instead of
    // a 503.
    if (!state->done) {
      state->overdue = true;
      ++overdueWorks;
      return errorReply(503, "the puzzle took longer than " + seconds(budget) +
                                 " seconds to make; try fewer words or a smaller grid");
    }
  }
  return reply.get();
}

} // namespace labkit::wordsearch::serve
