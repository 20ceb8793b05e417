#include "platform/prefs/Sqlite.h"

namespace rodovia::sqlite {

void check(sqlite3* db, int rc) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw Error(rc, message != nullptr ? message : sqlite3_errstr(rc));
}

Database open(const std::string& file, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Database db(raw);
  if (rc != SQLITE_OK) {
    // The message of a failed open lives on the handle that it returns anyway.
    const std::string message = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    throw Error(rc, message);
  }
  sqlite3_extended_result_codes(db.get(), 1);
  return db;
}

Statement prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  Statement statement(raw);
  check(db, rc);
  return statement;
}

void exec(sqlite3* db, const char* sql) {
  check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

std::string queryText(sqlite3* db, const char* sql) {
  Statement statement = prepare(db, sql);
  const int rc = sqlite3_step(statement.get());
  check(db, rc);
  if (rc != SQLITE_ROW) return {};
  const unsigned char* text = sqlite3_column_text(statement.get(), 0);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

void run(sqlite3_stmt* statement) {
  struct Reset {
    sqlite3_stmt* s;
    ~Reset() { sqlite3_reset(s); }
  } reset{statement};
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  check(sqlite3_db_handle(statement), rc);
}

}  // namespace rodovia::sqlite
