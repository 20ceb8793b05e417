#include "platform/PrefsDatabase.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "host/Log.h"

namespace rodovia {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kSelect =
    "SELECT key, value FROM prefs WHERE typeof(key) = 'text' AND typeof(value) IN ('real', "
    "'integer')";
constexpr const char* kInMemory = "; preferences are kept in memory for this run";

enum class Outcome { Opened, Damaged, Unwritable };

struct Attempt {
  Outcome outcome = Outcome::Opened;
  std::string reason;
  OpenedPrefs opened;
};

PrefValues readValues(sqlite3* db) {
  PrefValues values;
  sqlite::Statement select = sqlite::prepare(db, kSelect);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const int length = sqlite3_column_bytes(select.get(), 0);
    values.insert_or_assign(std::string(key, static_cast<std::size_t>(length)),
                            static_cast<float>(sqlite3_column_double(select.get(), 1)));
  }
  sqlite::check(db, rc);
  return values;
}

// Opens the database for writing in WAL mode with synchronous FULL, checks it and reads it.
Attempt tryOpen(const std::string& file) {
  try {
    sqlite::Database db = sqlite::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
      return {Outcome::Unwritable, "the file is read-only", {}};
    sqlite3_busy_timeout(db.get(), 1000);
    if (sqlite::queryText(db.get(), "PRAGMA journal_mode=WAL") != "wal")
      return {Outcome::Unwritable, "no write-ahead journal can be kept beside it", {}};
    sqlite::exec(db.get(), "PRAGMA synchronous=FULL");
    sqlite::exec(db.get(), kSchema);
    const std::string check = sqlite::queryText(db.get(), "PRAGMA quick_check");
    if (check != "ok") return {Outcome::Damaged, check, {}};
    // Taking the write lock finds a file that reads but cannot be written now, not at the
    // first change.
    sqlite::exec(db.get(), "BEGIN IMMEDIATE; COMMIT");
    Attempt opened;
    opened.opened.values = readValues(db.get());
    opened.opened.db = std::move(db);
    return opened;
  } catch (const sqlite::Error& e) {
    const bool damaged = e.code() == SQLITE_NOTADB || e.code() == SQLITE_CORRUPT;
    return {damaged ? Outcome::Damaged : Outcome::Unwritable, e.what(), {}};
  }
}

// "file:" URIs take the path with everything but unreserved characters and '/' escaped.
std::string uriPath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

// What a file that cannot be written still holds: read-only, then (when even the journal's
// index cannot be made) as a file that nothing else changes.
PrefValues readOnlyValues(const std::string& file) {
  for (const char* how : {"?mode=ro", "?immutable=1"}) {
    try {
      sqlite::Database db =
          sqlite::open("file:" + uriPath(file) + how, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
      return readValues(db.get());
    } catch (const sqlite::Error&) {
    }
  }
  return {};
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves the file, and the journal files that belong to it, to a name no file has yet.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".damaged-" + utcStamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || ec; ++n) {
    if (ec || n > 100) {
      error = ec ? ec.message() : "every name for it is taken";
      return std::nullopt;
    }
    aside = base + "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // Journal files beside a new database would be read as its own.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path companion = file.string() + suffix;
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, aside.string() + suffix, ec);
    if (ec) {
      error = "its " + companion.filename().string() + " stays: " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace

OpenedPrefs openPrefsDatabase(const fs::path& file, Log& log) {
  const std::string name = file.string();
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    log.error("cannot create the data folder " + file.parent_path().string() + ": " + ec.message() +
              kInMemory);
    return {};
  }
  Attempt first = tryOpen(name);
  if (first.outcome == Outcome::Opened) return std::move(first.opened);
  if (first.outcome == Outcome::Unwritable) {
    log.error("cannot write the preference store " + name + " (" + first.reason + ")" + kInMemory);
    return {nullptr, readOnlyValues(name)};
  }
  std::string error;
  const std::optional<fs::path> aside = moveAside(file, error);
  if (!aside) {
    log.error("the preference store " + name + " cannot be read (" + first.reason +
              ") and cannot be moved aside (" + error + ")" + kInMemory);
    return {};
  }
  log.error("the preference store " + name + " cannot be read (" + first.reason +
            "); it was moved to " + aside->string() + " and the game starts with an empty store");
  Attempt second = tryOpen(name);
  if (second.outcome == Outcome::Opened) return std::move(second.opened);
  log.error("cannot create the preference store " + name + " (" + second.reason + ")" + kInMemory);
  return {};
}

}  // namespace rodovia
