#pragma once
// The preference store's write-behind thread. The game's thread hands it changed values and
// goes on at once; the thread gathers the changes that follow within a short delay and commits
// them all in one transaction. A failed commit is reported once and tried again a second later
// with whatever changed since. The destructor commits what is still pending and joins the
// thread, so a clean exit loses nothing.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/prefs/Sqlite.h"

namespace rodovia {

class Log;

class PrefsWriter {
 public:
  // `gather`: how long a change waits for others to join its transaction.
  PrefsWriter(sqlite::Database db, std::string file, Log& log, std::chrono::milliseconds gather);
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // A changed value, from the game's thread. Takes the lock only as long as a map insertion.
  void put(std::string_view key, float value);
  // Blocks until every value put so far has been committed, or its commit failed; true when
  // all of it is in the database.
  bool flush();
  // Transactions committed so far.
  std::uint64_t commits() const { return commits_.load(std::memory_order_relaxed); }

 private:
  using Batch = std::map<std::string, float, std::less<>>;

  void run() noexcept;
  void writeUntilStopped();
  // On the writer's thread: one transaction for the whole batch.
  bool commit(const Batch& batch) noexcept;
  // Under the lock: a flush waits for values that have not been tried yet.
  bool flushWanted() const { return flushTo_ > attempted_; }

  sqlite::Database db_;
  sqlite::Statement begin_;
  sqlite::Statement upsert_;
  sqlite::Statement end_;
  std::string file_;
  Log& log_;
  std::chrono::milliseconds gather_;
  bool failing_ = false;  // writer's thread only: the last commit failed and was reported

  std::mutex mutex_;
  std::condition_variable wake_;  // something to write, a flush, or the end
  std::condition_variable done_;  // a batch was committed or failed
  Batch pending_;
  std::uint64_t puts_ = 0;       // values put so far
  std::uint64_t committed_ = 0;  // puts whose values are in the database
  std::uint64_t attempted_ = 0;  // puts whose values have been tried at least once
  std::uint64_t flushTo_ = 0;    // a flush waits for the puts up to here
  bool stopping_ = false;
  std::atomic<std::uint64_t> commits_{0};

  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace rodovia
