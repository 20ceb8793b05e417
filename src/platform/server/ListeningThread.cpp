#include "platform/server/ListeningThread.h"

#include <httplib.h>

#include <chrono>

namespace rodovia {

ListeningThread::ListeningThread(httplib::Server& server)
    : server_(server), thread_([this] {
        server_.listen_after_bind();
        ended_ = true;
      }) {}

ListeningThread::~ListeningThread() {
  while (!server_.is_running() && !ended_.load())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_.stop();
  thread_.join();
}

}  // namespace rodovia
