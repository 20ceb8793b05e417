#pragma once
// A thread that runs tasks at their due time, in order of due time and then of posting: the ad
// network's own thread, on which its events reach the game. A task that throws is reported
// through `failed` and the thread goes on. Stopping (or destroying) drops the tasks not yet run
// and joins the thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace rodovia {

class TaskThread {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TaskThread(std::function<void(std::string_view)> failed);
  ~TaskThread();
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  void post(std::function<void()> task, Clock::duration delay = Clock::duration::zero());
  // Returns once no task is running and none is due now: everything posted for now, and
  // what those tasks posted for now in turn, has run.
  void settle();
  void stop();

 private:
  struct Task {
    Clock::time_point due;
    std::uint64_t order = 0;
    std::function<void()> run;
  };
  // A heap whose top is the task due first.
  static bool later(const Task& a, const Task& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
  bool idle(Clock::time_point now) const;
  void loop() noexcept;

  std::function<void(std::string_view)> failed_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Task> tasks_;
  std::uint64_t posted_ = 0;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace rodovia
