// The ad network's task thread: tasks run in order of due time, and tasks posted while the
// thread waits for a later one neither wait for it nor disturb its wait.

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ads/TaskThread.h"

namespace rodovia::test {
namespace {

using namespace std::chrono_literals;

TEST(TaskThread, TasksPostedWhileItWaitsForALaterOneRunFirstAndTheLaterOneStillRuns) {
  std::mutex mutex;
  std::vector<int> ran;
  std::atomic<int> failures{0};
  TaskThread thread([&](std::string_view) { ++failures; });
  const auto record = [&](int n) {
    return [&, n] {
      std::lock_guard lock(mutex);
      ran.push_back(n);
    };
  };
  thread.post(record(-1), 300ms);
  // Give the thread the time to start waiting for that task; then enough tasks to make the queue
  // move its storage while the thread waits.
  std::this_thread::sleep_for(30ms);
  constexpr int kSoon = 64;
  for (int n = 0; n < kSoon; ++n) thread.post(record(n));
  thread.settle();
  {
    std::lock_guard lock(mutex);
    ASSERT_EQ(ran.size(), std::size_t{kSoon});
    for (int n = 0; n < kSoon; ++n) EXPECT_EQ(ran[static_cast<std::size_t>(n)], n);
  }
  for (int wait = 0; wait < 200; ++wait) {
    {
      std::lock_guard lock(mutex);
      if (ran.size() == kSoon + 1) break;
    }
    std::this_thread::sleep_for(10ms);
  }
  std::lock_guard lock(mutex);
  ASSERT_EQ(ran.size(), std::size_t{kSoon + 1});
  EXPECT_EQ(ran.back(), -1);
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace rodovia::test
