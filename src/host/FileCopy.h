#pragma once
// One copy of a file, as the game holds it: made by the file picker, run on a platform thread so
// that a large file never holds up the frame; a routine waits for it with `co_await *copy`, then
// reads how it went. Destroying the copy before it is done stops it, and the earlier file at
// the destination stays. Everything here but the job's platform side is called from the game's
// thread.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "host/Completion.h"

namespace rodovia {

enum class CopyResult {
  InProgress,
  Copied,
  TooLarge,  // the file holds more than the copy may take; nothing was written
  Failed,    // unreadable, not a file, a destination that cannot be written, stopped, ...
};

struct CopyOutcome {
  CopyResult result = CopyResult::InProgress;
  std::string error;  // empty when copied
};

// The state a copy shares with the thread that makes it.
class CopyJob {
 public:
  // The platform's side. finish() once; later calls are ignored.
  void finish(CopyOutcome outcome);
  bool abandoned() const { return abandoned_.load(std::memory_order_acquire); }
  // For the copying thread to poll between pieces.
  const std::atomic<bool>& abandonedFlag() const { return abandoned_; }

  // The game's side.
  const Completion& completion() const { return done_; }
  const CopyOutcome& outcome() const { return outcome_; }  // once done
  void abandon() noexcept { abandoned_.store(true, std::memory_order_release); }

 private:
  std::atomic<bool> abandoned_{false};
  std::atomic<bool> finished_{false};
  CopyOutcome outcome_;
  Completion done_;
};

class FileCopy final : public Pending {
 public:
  explicit FileCopy(std::shared_ptr<CopyJob> job) : job_(std::move(job)) {}
  ~FileCopy() override {
    if (!isDone()) job_->abandon();
  }
  FileCopy(const FileCopy&) = delete;
  FileCopy& operator=(const FileCopy&) = delete;

  bool isDone() const override { return job_->completion().isDone(); }
  bool waitUntil(std::chrono::steady_clock::time_point deadline) const override {
    return job_->completion().waitUntil(deadline);
  }
  void whenDone(std::function<void()> ready) const override {
    job_->completion().whenDone(std::move(ready));
  }

  // InProgress until done.
  CopyResult result() const { return isDone() ? job_->outcome().result : CopyResult::InProgress; }
  // Why it was not copied; empty while in progress and once copied.
  const std::string& error() const;

 private:
  std::shared_ptr<CopyJob> job_;
};

}  // namespace rodovia
