#include "platform/prefs/SqlitePrefs.h"

#include <cmath>

#include "host/Log.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsWriter.h"

namespace rodovia {

SqlitePrefs::SqlitePrefs(const std::filesystem::path& folder, Log& log, Options options)
    : file_(folder / kFileName) {
  OpenedPrefs opened = openPrefsDatabase(file_, log);
  values_ = std::move(opened.values);
  if (!opened.db) return;
  try {
    writer_ =
        std::make_unique<PrefsWriter>(std::move(opened.db), file_.string(), log, options.gather);
  } catch (const sqlite::Error& e) {
    // The game starts whatever the file says; its values last for the run.
    log.error("cannot write the preference store " + file_.string() + " (" + e.what() +
              "); preferences are kept in memory for this run");
  }
}

SqlitePrefs::SqlitePrefs(InMemory) {}

SqlitePrefs::~SqlitePrefs() = default;

bool SqlitePrefs::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

float SqlitePrefs::getFloat(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() ? it->second : 0.0f;
}

void SqlitePrefs::setFloat(std::string_view key, float value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    // Equal values are no change (SQLite keeps no sign of zero either), nor is a NaN over a NaN.
    if (it->second == value || (std::isnan(it->second) && std::isnan(value))) return;
    it->second = value;
  }
  // SQLite turns a NaN into NULL; it stays in memory rather than fail the transaction of the
  // other changes.
  if (writer_ && !std::isnan(value)) writer_->put(key, value);
}

bool SqlitePrefs::flush() {
  return writer_ && writer_->flush();
}

std::uint64_t SqlitePrefs::commits() const {
  return writer_ ? writer_->commits() : 0;
}

}  // namespace rodovia
