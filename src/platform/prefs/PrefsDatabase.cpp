#include "platform/prefs/PrefsDatabase.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "host/Log.h"

namespace rodovia {
namespace {

namespace fs = std::filesystem;

// The store's one table, as the game has always made it; `user_version` says which version of
// the store a file is: 0 for those made before it was marked (the same table), 1 since.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL) WITHOUT ROWID";
constexpr int kVersion = 1;
// How long opening waits for another process that holds the file (making it, say).
constexpr int kBusyMilliseconds = 5000;
constexpr const char* kSelect =
    "SELECT key, value FROM prefs WHERE typeof(key) = 'text' AND typeof(value) IN ('real', "
    "'integer')";
constexpr const char* kInMemory = "; preferences are kept in memory for this run";

enum class Outcome { Opened, Damaged, Foreign, Unwritable };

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

std::vector<std::string> texts(sqlite3* db, const char* sql) {
  std::vector<std::string> out;
  sqlite::Statement statement = sqlite::prepare(db, sql);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    out.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite::check(db, rc);
  return out;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
  return out;
}

// Why the file's schema is not the store's, or empty when it is (or when the file holds nothing
// yet, `fresh`). Run inside the transaction that makes or marks it.
std::string foreignSchema(sqlite3* db, bool& fresh) {
  const std::string version = sqlite::queryText(db, "PRAGMA user_version");
  const std::vector<std::string> objects =
      texts(db, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  fresh = objects.empty() && (version == "0" || version == std::to_string(kVersion));
  if (fresh) return {};
  if (version != "0" && version != std::to_string(kVersion))
    return "it is a store of version " + version + "; this game reads version " +
           std::to_string(kVersion);
  const std::vector<std::string> kind =
      texts(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'");
  if (kind.empty()) return "it holds no table prefs, but " + joined(objects);
  if (kind.front() != "table") return "prefs is a " + kind.front() + ", not a table";
  const std::vector<std::string> columns =
      texts(db,
            "SELECT name || ' ' || type || iif(pk = 1, ' PRIMARY KEY', '') || "
            "iif(\"notnull\", ' NOT NULL', '') FROM pragma_table_info('prefs') ORDER BY cid");
  const std::vector<std::string> rowid =
      texts(db,
            "SELECT iif(wr, ' WITHOUT ROWID', '') FROM pragma_table_list "
            "WHERE schema = 'main' AND name = 'prefs'");
  const std::string found = "(" + joined(columns) + ")" + (rowid.empty() ? "" : rowid.front());
  const std::string ours = "(key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL) WITHOUT ROWID";
  if (found != ours) return "its table prefs is " + found + ", not " + ours;
  return {};
}

// Switches the store to its write-ahead journal. That takes the whole file for a moment, and
// SQLite does not wait for another process that holds it (making the same store, say): so this
// tries again, as its busy handler would, for up to kBusyMilliseconds.
std::string switchToWal(sqlite3* db) {
  const auto giveUp =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
  while (true) {
    try {
      return sqlite::queryText(db, "PRAGMA journal_mode=WAL");
    } catch (const sqlite::Error& e) {
      if (e.code() != SQLITE_BUSY || std::chrono::steady_clock::now() > giveUp) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Opens the database for writing in WAL mode with synchronous FULL, checks it, makes or marks
// its schema, and reads it.
Attempt tryOpen(const std::string& file) {
  try {
    sqlite::Database db = sqlite::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Another process may be making the same store at this moment: wait for it, every step.
    sqlite3_busy_timeout(db.get(), kBusyMilliseconds);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
      return {Outcome::Unwritable, "the file is read-only", {}};
    const std::string check = sqlite::queryText(db.get(), "PRAGMA quick_check");
    if (check != "ok") return {Outcome::Damaged, check, {}};
    // One immediate transaction looks at the schema and makes or marks it, so that two
    // processes making a new store take turns rather than fail. Taking the write lock also
    // finds a file that reads but cannot be written now, not at the first change.
    sqlite::exec(db.get(), "BEGIN IMMEDIATE");
    bool fresh = false;
    std::string foreign;
    try {
      foreign = foreignSchema(db.get(), fresh);
      if (foreign.empty()) {
        if (fresh) sqlite::exec(db.get(), kSchema);
        sqlite::exec(db.get(), ("PRAGMA user_version = " + std::to_string(kVersion)).c_str());
      }
      sqlite::exec(db.get(), foreign.empty() ? "COMMIT" : "ROLLBACK");
    } catch (...) {
      if (sqlite3_get_autocommit(db.get()) == 0)
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    // Only the store itself is switched to its journal: a file that is not one stays as it was.
    if (!foreign.empty()) return {Outcome::Foreign, foreign, {}};
    if (switchToWal(db.get()) != "wal")
      return {Outcome::Unwritable, "no write-ahead journal can be kept beside it", {}};
    sqlite::exec(db.get(), "PRAGMA synchronous=FULL");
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
  // A damaged file and a sound one that is not the store are both kept, aside, as they were.
  const std::string what = first.outcome == Outcome::Foreign
                               ? "the preference store " + name + " is not one the game can use ("
                               : "the preference store " + name + " cannot be read (";
  std::string error;
  const std::optional<fs::path> aside = moveAside(file, error);
  if (!aside) {
    log.error(what + first.reason + ") and cannot be moved aside (" + error + ")" + kInMemory);
    return {};
  }
  log.error(what + first.reason + "); it was moved to " + aside->string() +
            " and the game starts with an empty store");
  Attempt second = tryOpen(name);
  if (second.outcome == Outcome::Opened) return std::move(second.opened);
  log.error("cannot create the preference store " + name + " (" + second.reason + ")" + kInMemory);
  return {};
}

}  // namespace rodovia
