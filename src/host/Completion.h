#pragma once
// Pending work that another thread finishes once: what a download or a decode hands the game.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "host/Routine.h"

namespace rodovia {

class Completion : public Pending {
 public:
  bool isDone() const override { return done_.load(std::memory_order_acquire); }
  bool waitUntil(std::chrono::steady_clock::time_point deadline) const override {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return isDone(); });
  }
  // Marks the work done and wakes whoever waits. Everything written before it is visible to a
  // thread that has seen isDone() true.
  void finish() {
    {
      std::lock_guard lock(mutex_);
      done_.store(true, std::memory_order_release);
    }
    changed_.notify_all();
  }

 private:
  std::atomic<bool> done_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
};

}  // namespace rodovia
