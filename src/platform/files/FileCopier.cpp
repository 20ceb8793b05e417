#include "platform/files/FileCopier.h"

#include <exception>
#include <utility>

#include "platform/files/LocalFiles.h"

namespace rodovia {
namespace {

constexpr const char* kStopped = "the file picker stopped";

}  // namespace

FileCopier::FileCopier(std::filesystem::path folder)
    : folder_(std::move(folder)), thread_([this] { run(); }) {}

FileCopier::~FileCopier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (running_) running_->abandon();  // the copy under way ends at its next piece
  }
  wake_.notify_all();
  thread_.join();
  for (Job& job : jobs_) job.job->finish({CopyResult::Failed, kStopped});
}

std::unique_ptr<FileCopy> FileCopier::copy(std::string_view source, std::string_view destination,
                                           std::uint64_t maxBytes) {
  auto job = std::make_shared<CopyJob>();
  auto copy = std::make_unique<FileCopy>(job);
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      jobs_.push_back({std::move(job), std::string(source), std::string(destination), maxBytes});
      wake_.notify_one();
      return copy;
    }
  }
  job->finish({CopyResult::Failed, kStopped});
  return copy;
}

void FileCopier::make(const Job& job) const noexcept {
  try {
    try {
      if (job.job->abandoned()) return job.job->finish({CopyResult::Failed, kStopped});
      replaceFileInside(folder_, job.source, job.destination,
                        {job.maxBytes, &job.job->abandonedFlag()});
      job.job->finish({CopyResult::Copied, {}});
    } catch (const FileTooLarge& e) {
      job.job->finish({CopyResult::TooLarge, e.what()});
    } catch (const std::exception& e) {
      job.job->finish({CopyResult::Failed, e.what()});
    }
  } catch (...) {
    job.job->finish({CopyResult::Failed, "out of memory for the copy"});
  }
}

void FileCopier::run() noexcept {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      running_.reset();
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      running_ = job.job;
    }
    make(job);
  }
}

}  // namespace rodovia
