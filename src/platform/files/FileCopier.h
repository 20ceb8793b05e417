#pragma once
// The file picker's copies (host/FileCopy.h), made one after another on a thread of their own,
// into one folder only (replaceFileInside). A copy whose FileCopy is destroyed stops at its next
// piece; stopping the copier (the destructor) stops the copy under way and finishes the queued
// ones as failed, so nobody waits for them.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "host/FileCopy.h"

namespace rodovia {

class FileCopier {
 public:
  explicit FileCopier(std::filesystem::path folder);
  ~FileCopier();
  FileCopier(const FileCopier&) = delete;
  FileCopier& operator=(const FileCopier&) = delete;

  // From any thread.
  std::unique_ptr<FileCopy> copy(std::string_view source, std::string_view destination,
                                 std::uint64_t maxBytes);

 private:
  struct Job {
    std::shared_ptr<CopyJob> job;
    std::string source;
    std::string destination;
    std::uint64_t maxBytes = 0;
  };
  void run() noexcept;
  void make(const Job& job) const noexcept;

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::shared_ptr<CopyJob> running_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace rodovia
