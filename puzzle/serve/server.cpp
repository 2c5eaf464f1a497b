// word_puzzle serve: the maker page and its API over cpp-httplib, within the limits of
// server_limits.h. Each request stands alone; the server keeps nothing between them.
#include "api.h"
#include "bounded_pool.h"
#include "serve_internal.h"
#include "server_limits.h"
#include "work_budget.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <spawn.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace labkit::embedded {
extern const char kMakerHtml[];
extern const char kMakerCss[];
extern const char kMakerJs[];
} // namespace labkit::embedded

namespace labkit::wordsearch::serve {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kContentSecurityPolicy[] =
    "default-src 'self'; img-src 'self' data:; object-src 'none'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// The page's files.
struct PageFile {
  std::string_view path;
  const char *content;
  std::string_view contentType;
};

const PageFile kPageFiles[] = {
    {"/", embedded::kMakerHtml, "text/html; charset=utf-8"},
    {"/maker.css", embedded::kMakerCss, "text/css; charset=utf-8"},
    {"/maker.js", embedded::kMakerJs, "text/javascript; charset=utf-8"},
};

void send(const Reply &reply, httplib::Response &res) {
  res.status = reply.status;
  for (const auto &[name, value] : reply.headers) {
    res.set_header(name, value);
  }
  res.set_header("Cache-Control", "no-store");
  res.set_content(reply.body, reply.contentType);
}

// A POST route of the API.
void post(httplib::Server &server, std::string_view path,
          const std::function<Reply(std::string)> &work) {
  server.Post(std::string(path), [work](const httplib::Request &req, httplib::Response &res) {
    send(replyWithin([work, body = req.body] { return work(body); },
                     std::chrono::seconds(limitOf(Limit::kWorkSeconds)),
                     limitOf(Limit::kOverdueWorks)),
         res);
  });
}

// The methods each path answers, for a 405 that names them.
std::string allowedMethods(const std::string &path) {
  for (const PageFile &file : kPageFiles) {
    if (file.path == path) {
      return "GET";
    }
  }
  if (path == "/healthz" || path == "/api/options") {
    return "GET";
  }
  if (path == "/api/make") {
    return "POST";
  }
  for (const FileRoute &route : fileRoutes()) {
    if (route.path == path) {
      return "POST";
    }
  }
  return "";
}

thread_local Clock::time_point requestStart;

// Before routing: notes the time, refuses a connection past the queue's bound and a method
// the path does not answer.
httplib::Server::HandlerResponse beforeRouting(const httplib::Request &req,
                                               httplib::Response &res) {
  requestStart = Clock::now();
  if (BoundedPool::shedding()) {
    Reply busy = errorReply(503, "the server is busy; try again shortly");
    busy.headers["Retry-After"] = "1";
    busy.headers["Connection"] = "close";
    send(busy, res);
    return httplib::Server::HandlerResponse::Handled;
  }
  const std::string allowed = allowedMethods(req.path);
  if (!allowed.empty() && req.method != allowed) {
    Reply refused = errorReply(405, req.method + " is not allowed here (use " + allowed + ")");
    refused.headers["Allow"] = allowed;
    send(refused, res);
    return httplib::Server::HandlerResponse::Handled;
  }
  return httplib::Server::HandlerResponse::Unhandled;
}

// The reason of an error status that no handler explained.
std::string reasonOf(int status) {
  switch (status) {
  case 404:
    return "no such page";
  case 413:
    // (cpp-httplib also refuses a form-encoded body past 8 KB: the API takes JSON.)
    return "the body is too large: at most " + std::to_string(limitOf(Limit::kBodyBytes)) +
           " bytes of JSON";
  case 500:
    return "the server failed";
  default:
    break;
  }
  return "bad request";
}

// One line per request: method, path, status, bytes and milliseconds ("-" for a request
// refused before it was routed).
void logRequest(const httplib::Request &req, const httplib::Response &res) {
  const bool timed = requestStart != Clock::time_point{};
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - requestStart).count();
  const std::string shownPath = terminalText(req.path);
  std::fprintf(stderr, "%s %s %d %zu %s\n", terminalText(req.method).c_str(), shownPath.c_str(),
               res.status, res.body.size(), timed ? (std::to_string(millis) + " ms").c_str() : "-");
  requestStart = {};
}

void addRoutes(httplib::Server &server) {
  for (const PageFile &file : kPageFiles) {
    server.Get(std::string(file.path), [&file](const httplib::Request &, httplib::Response &res) {
      res.set_content(file.content, std::string(file.contentType));
    });
  }
  server.Get("/healthz", [](const httplib::Request &, httplib::Response &res) {
    res.set_header("Cache-Control", "no-store");
    res.set_content("ok", "text/plain");
  });
  server.Get("/api/options",
             [](const httplib::Request &, httplib::Response &res) { send(optionsReply(), res); });
  post(server, "/api/make", [](const std::string &body) { return makeReply(body); });
  for (const FileRoute &route : fileRoutes()) {
    post(server, route.path, [&route](const std::string &body) { return fileReply(route, body); });
  }
}

void configure(httplib::Server &server) {
  const size_t cores = std::max(1U, std::thread::hardware_concurrency());
  server.new_task_queue = [cores] {
    return new BoundedPool(cores * static_cast<size_t>(limitOf(Limit::kWorkersPerCore)),
                           static_cast<size_t>(limitOf(Limit::kQueuedConnections)));
  };
  server.set_payload_max_length(static_cast<size_t>(limitOf(Limit::kBodyBytes)));
  server.set_read_timeout(std::chrono::seconds(limitOf(Limit::kReadSeconds)));
  // cpp-httplib's default adds SO_REUSEPORT, which would let a second server share the port
  // and take half of the first one's requests: a port in use is an error here.
  server.set_socket_options([](socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  server.set_default_headers({{"Content-Security-Policy", kContentSecurityPolicy},
                              {"X-Content-Type-Options", "nosniff"},
                              {"Referrer-Policy", "no-referrer"}});
  server.set_pre_routing_handler(beforeRouting);
  server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
    if (res.body.empty()) {
      send(errorReply(res.status, reasonOf(res.status)), res);
    }
  });
  server.set_exception_handler(
      [](const httplib::Request &, httplib::Response &res, const std::exception_ptr &) {
        send(errorReply(500, reasonOf(500)), res);
      });
  server.set_logger(logRequest);
  addRoutes(server);
}

// Opens url in the desktop's browser (xdg-open, run without a shell); says why not if it
// cannot be started. SIGCHLD is ignored, so that the child is reaped by the system.
void openInBrowser(const std::string &url) {
  std::signal(SIGCHLD, SIG_IGN);
  std::string program = "xdg-open";
  std::string argument = url;
  char *argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ)) {
    std::fprintf(stderr, "word_puzzle: cannot run xdg-open: %s\n", std::strerror(error));
  }
}

// Waits for SIGINT or SIGTERM (blocked in every thread) and stops the server once it runs,
// unless listening has already ended.
void stopOnSignal(httplib::Server &server, const sigset_t &signals,
                  const std::atomic<bool> &listenEnded, std::atomic<bool> *stoppedBySignal) {
  int received = 0;
  sigwait(&signals, &received);
  if (listenEnded) {
    return;
  }
  *stoppedBySignal = true;
  while (!server.is_running() && !listenEnded) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  server.stop();
}

std::string urlOf(const std::string &host, int port) {
  const bool ipv6 = host.find(':') != std::string::npos;
  return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

} // namespace

int serve(const ServeOptions &options) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr); // (before any thread starts: they inherit it)
  std::signal(SIGPIPE, SIG_IGN);

  httplib::Server server;
  configure(server);
  const int port = options.port == 0
                       ? server.bind_to_any_port(options.host)
                       : (server.bind_to_port(options.host, options.port) ? options.port : -1);
  if (port < 0) {
    std::fprintf(stderr, "word_puzzle: cannot listen on %s port %d\n", options.host.c_str(),
                 options.port);
    return 1;
  }
  const std::string url = urlOf(options.host, port);
  std::fprintf(stderr, "word_puzzle: serving on %s\n", url.c_str());
  std::fflush(stderr);
  if (options.open) {
    openInBrowser(url);
  }
  std::atomic<bool> listenEnded{false};
  std::atomic<bool> stoppedBySignal{false};
  std::thread stopper(stopOnSignal, std::ref(server), std::cref(signals), std::cref(listenEnded),
                      &stoppedBySignal);
  server.listen_after_bind();
  listenEnded = true;
  if (!stoppedBySignal) {
    kill(getpid(), SIGTERM); // (wakes the stopper, which sees that listening ended)
  }
  stopper.join();
  return stoppedBySignal ? 0 : 1;
}

std::string limitsHelp() {
  std::string lines;
  for (const LimitRow &row : kLimits) {
    const std::string value = std::to_string(row.value);
    lines += "  " + value + std::string(value.size() < 9 ? 9 - value.size() : 1, ' ') +
             std::string(row.what) + "\n";
  }
  return lines;
}

} // namespace labkit::wordsearch::serve
