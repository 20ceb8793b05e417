#pragma once
// Pending work that another thread finishes once: what a download or a decode hands the game.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "host/Routine.h"

namespace rodovia {

class Completion : public Pending {
 public:
  bool isDone() const override { return done_.load(std::memory_order_acquire); }
  bool waitUntil(std::chrono::steady_clock::time_point deadline) const override {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [this] { return isDone(); });
  }
  void whenDone(std::function<void()> ready) const override {
    {
      std::lock_guard lock(mutex_);
      if (!finishing_) {
        ready_.push_back(std::move(ready));
        return;
      }
    }
    ready();
  }
  // Marks the work done and wakes whoever waits. Everything written before it is visible to a
  // thread that has seen isDone() true. Those told by whenDone() are told before isDone() turns
  // true, so whoever sees it done has been told too.
  void finish() {
    std::vector<std::function<void()>> ready;
    {
      std::lock_guard lock(mutex_);
      finishing_ = true;
      ready.swap(ready_);
    }
    for (const auto& tell : ready) tell();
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
  mutable bool finishing_ = false;                    // under mutex_
  mutable std::vector<std::function<void()>> ready_;  // told once, as the work is done
};

}  // namespace rodovia
