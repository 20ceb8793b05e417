#include "platform/prefs/PrefsWriter.h"

#include <utility>

#include "host/Log.h"
#include "platform/prefs/PageStorage.h"

namespace rodovia {
namespace {

constexpr auto kRetry = std::chrono::seconds(1);

}  // namespace

PrefsWriter::PrefsWriter(sqlite::Database db, std::string file, Log& log,
                         std::chrono::milliseconds gather)
    : db_(std::move(db)),
      begin_(sqlite::prepare(db_.get(), "BEGIN IMMEDIATE")),
      upsert_(sqlite::prepare(db_.get(),
                              "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value")),
      end_(sqlite::prepare(db_.get(), "COMMIT")),
      file_(std::move(file)),
      log_(log),
      gather_(gather),
      thread_([this] { run(); }) {}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PrefsWriter::put(std::string_view key, float value) {
  {
    std::lock_guard lock(mutex_);
    auto it = pending_.find(key);
    if (it == pending_.end())
      pending_.emplace(std::string(key), value);
    else
      it->second = value;
    ++puts_;
  }
  wake_.notify_one();
}

bool PrefsWriter::flush() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = puts_;
  // A request is a count, not a flag: one left behind by a flush that was already satisfied
  // would hurry the next change into a transaction of its own.
  if (target > flushTo_) flushTo_ = target;
  wake_.notify_one();
  done_.wait(lock, [&] { return attempted_ >= target; });
  return committed_ >= target;
}

void PrefsWriter::run() noexcept {
  try {
    writeUntilStopped();
  } catch (...) {
    // Only running out of memory gets here. Nobody must wait for this thread any longer.
    std::lock_guard lock(mutex_);
    attempted_ = puts_;
    done_.notify_all();
  }
}

void PrefsWriter::writeUntilStopped() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) return;  // stopping, with everything written
    // Let the changes of the next moments join this one in the same transaction.
    wake_.wait_for(lock, gather_, [&] { return stopping_ || flushWanted(); });
    Batch batch = std::exchange(pending_, {});
    const std::uint64_t upTo = puts_;
    lock.unlock();
    const bool written = commit(batch);
    lock.lock();
    attempted_ = upTo;
    if (written) {
      committed_ = upTo;
    } else {
      // Values put since the batch was taken are newer and stay as they are.
      pending_.merge(batch);
    }
    done_.notify_all();
    if (written) continue;
    if (stopping_) {
      log_.error("the preference store " + file_ + " lost " + std::to_string(pending_.size()) +
                 " changed values that could not be written");
      return;
    }
    wake_.wait_for(lock, kRetry, [&] { return stopping_ || flushWanted(); });
  }
}

bool PrefsWriter::commit(const Batch& batch) noexcept {
  try {
    try {
      sqlite::run(begin_.get());
      for (const auto& [key, value] : batch) {
        sqlite::check(db_.get(), sqlite3_bind_text(upsert_.get(), 1, key.data(),
                                                   static_cast<int>(key.size()), SQLITE_STATIC));
        sqlite::check(db_.get(), sqlite3_bind_double(upsert_.get(), 2, value));
        sqlite::run(upsert_.get());
      }
      sqlite3_clear_bindings(upsert_.get());
      sqlite::run(end_.get());
    } catch (...) {
      sqlite3_clear_bindings(upsert_.get());
      if (sqlite3_get_autocommit(db_.get()) == 0)
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    commits_.fetch_add(1, std::memory_order_relaxed);
    dataFolderChanged();
    if (failing_) log_.info("the preference store " + file_ + " is written again");
    failing_ = false;
    return true;
  } catch (const std::exception& e) {
    if (!failing_)
      log_.error("cannot write the preference store " + file_ + ": " + e.what() + "; trying again");
    failing_ = true;
    return false;
  } catch (...) {
    failing_ = true;
    return false;
  }
}

}  // namespace rodovia
