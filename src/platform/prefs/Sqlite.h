#pragma once
// SQLite handles that close themselves, and the few calls the preference store makes, turning a
// failed call into a sqlite::Error that carries SQLite's result code and message. Text reaches
// SQL only as bound parameters.

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rodovia::sqlite {

struct CloseDatabase {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

class Error : public std::runtime_error {
 public:
  Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // The primary result code (SQLITE_NOTADB, SQLITE_READONLY, ...).
  int code() const { return code_ & 0xff; }

 private:
  int code_;
};

// Opens `file` with `flags`; the handle is returned (and closed) even when opening fails.
Database open(const std::string& file, int flags);
Statement prepare(sqlite3* db, std::string_view sql);
// Runs statements that return no rows the caller needs.
void exec(sqlite3* db, const char* sql);
// The first column of the first row of a statement that returns one text.
std::string queryText(sqlite3* db, const char* sql);
// Steps `statement` to its end and resets it for the next use, also when a step fails.
void run(sqlite3_stmt* statement);
// Throws Error for a result code that is not SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
void check(sqlite3* db, int rc);

}  // namespace rodovia::sqlite
