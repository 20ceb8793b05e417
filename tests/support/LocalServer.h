#pragma once
// An HTTP server on 127.0.0.1, on a free port, for tests that download: the routes are set
// before it listens, and it stops (and waits for its handlers) with the object. Handlers that
// hold a response open must end once stopping() is true.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <httplib.h>

#include "platform/server/ListeningThread.h"

namespace rodovia::test {

class LocalServer {
 public:
  // `routes` sets the handlers; handlers that hold a response open look at the server's
  // stopping().
  using Routes = std::function<void(httplib::Server&, const LocalServer&)>;
  explicit LocalServer(const Routes& routes);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string url(std::string_view path) const;
  bool stopping() const { return stopping_.load(); }

 private:
  httplib::Server server_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
  std::unique_ptr<ListeningThread> listening_;
};

// A TCP port on 127.0.0.1 that listens and never answers, to tell whether anything tried to
// connect to it.
class SilentPort {
 public:
  SilentPort();
  ~SilentPort();
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  int port() const { return port_; }
  // Whether a connection is waiting to be accepted.
  bool wasCalled() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A TCP port on 127.0.0.1 that is held but does not listen, so that a connection to it is
// refused at once, and no other program can take it while the object lives.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace rodovia::test
