#include "platform/net/DecodeThread.h"

#include <utility>

namespace rodovia {
namespace {

// Jobs and their drops report through the request they finish; nothing may escape a thread.
void runQuietly(const std::function<void()>& f) noexcept {
  try {
    if (f) f();
  } catch (...) {
  }
}

}  // namespace

DecodeThread::DecodeThread() : thread_([this] { run(); }) {}

DecodeThread::~DecodeThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  for (Job& job : jobs_) runQuietly(job.drop);
}

void DecodeThread::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      jobs_.push_back(std::move(job));
      wake_.notify_one();
      return;
    }
  }
  runQuietly(job.drop);
}

void DecodeThread::run() noexcept {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    runQuietly(job.run);
  }
}

}  // namespace rodovia
