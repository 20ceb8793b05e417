#pragma once
// One thread that runs decode jobs in the order they were posted, so that decoding a picture or
// a song never holds up the game's frame or the download loop. Stopping (the destructor) lets
// the running job end, then drops the rest: each dropped job's `drop` runs instead, so whoever
// waits on it hears that it will not come.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace rodovia {

class DecodeThread {
 public:
  struct Job {
    std::function<void()> run;
    std::function<void()> drop;
  };

  DecodeThread();
  ~DecodeThread();
  DecodeThread(const DecodeThread&) = delete;
  DecodeThread& operator=(const DecodeThread&) = delete;

  // From any thread. After the stop has begun, the job is dropped at once.
  void post(Job job);

 private:
  void run() noexcept;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace rodovia
