#pragma once
// The preference store on an SQLite file in the data folder (WAL journal, synchronous FULL).
// Values live in memory, where the game reads and sets them; a set that does not change a value
// costs a lookup and nothing else, a changed value is handed to the write-behind thread, which
// commits it within a second (and at the latest when the store is destroyed), in one
// transaction with the other changes of that moment.
//
// A database that cannot be opened or read is moved aside and the store starts empty; a folder
// that cannot be written leaves the values in memory for the run. Each is reported once at
// error level (see PrefsDatabase.h). Used from the game's thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "host/PrefsStore.h"
#include "platform/prefs/PrefValues.h"

namespace rodovia {

class Log;
class PrefsWriter;

class SqlitePrefs final : public PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  struct Options {
    // How long a change waits for others to join its transaction.
    std::chrono::milliseconds gather{200};
  };

  SqlitePrefs(const std::filesystem::path& folder, Log& log) : SqlitePrefs(folder, log, {}) {}
  SqlitePrefs(const std::filesystem::path& folder, Log& log, Options options);
  // A store without a file, for a run that has no data folder: values last for the run.
  struct InMemory {};
  explicit SqlitePrefs(InMemory);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  bool hasKey(std::string_view key) const override;
  float getFloat(std::string_view key) const override;
  void setFloat(std::string_view key, float value) override;

  // False when the values are kept in memory for this run.
  bool persistent() const { return writer_ != nullptr; }
  // A NaN is kept for the run only: the database cannot hold one.
  // Blocks until everything set so far is in the database; false when some of it could not be
  // written, or the store is in memory.
  bool flush();
  // Transactions committed so far.
  std::uint64_t commits() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  PrefValues values_;
  std::unique_ptr<PrefsWriter> writer_;
};

}  // namespace rodovia
