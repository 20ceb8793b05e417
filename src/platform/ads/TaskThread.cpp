#include "platform/ads/TaskThread.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace rodovia {

TaskThread::TaskThread(std::function<void(std::string_view)> failed)
    : failed_(std::move(failed)), thread_([this] { loop(); }) {}

TaskThread::~TaskThread() {
  stop();
}

void TaskThread::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::vector<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped = std::exchange(tasks_, {});
  }
  idle_.notify_all();
}

void TaskThread::post(std::function<void()> task, Clock::duration delay) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back({Clock::now() + delay, posted_++, std::move(task)});
    std::push_heap(tasks_.begin(), tasks_.end(), later);
  }
  wake_.notify_one();
}

bool TaskThread::idle(Clock::time_point now) const {
  return !running_ && (tasks_.empty() || tasks_.front().due > now || stopping_);
}

void TaskThread::settle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return idle(Clock::now()); });
}

void TaskThread::loop() noexcept {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    if (const Clock::time_point due = tasks_.front().due; due > Clock::now()) {
      // A copy: tasks posted during the wait may move the queue's storage.
      wake_.wait_until(lock, due);
      continue;
    }
    std::pop_heap(tasks_.begin(), tasks_.end(), later);
    Task task = std::move(tasks_.back());
    tasks_.pop_back();
    running_ = true;
    lock.unlock();
    try {
      try {
        task.run();
      } catch (const std::exception& e) {
        failed_(e.what());
      } catch (...) {
        failed_("an unknown exception");
      }
    } catch (...) {
      // The report itself failed (out of memory): nothing more can be said.
    }
    task.run = nullptr;  // what it holds goes now, outside the lock
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
}

}  // namespace rodovia
