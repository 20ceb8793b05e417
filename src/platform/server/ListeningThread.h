#pragma once
// A bound cpp-httplib server listening on a thread of its own for as long as the object lives.
// Going waits until the server has begun to listen before it stops it: cpp-httplib misses a stop
// asked for before that, and its thread would listen on for ever (a scenario that serves and
// ends at once, a test that stops its server right away).

#include <atomic>
#include <thread>

namespace httplib {
class Server;
}

namespace rodovia {

class ListeningThread {
 public:
  // `server` is bound already and outlives the thread.
  explicit ListeningThread(httplib::Server& server);
  ~ListeningThread();
  ListeningThread(const ListeningThread&) = delete;
  ListeningThread& operator=(const ListeningThread&) = delete;

 private:
  httplib::Server& server_;
  std::atomic<bool> ended_{false};  // the listening returned (on its own, if it failed)
  std::thread thread_;
};

}  // namespace rodovia
