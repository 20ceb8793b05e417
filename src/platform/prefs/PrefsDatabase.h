#pragma once
// Opening the preference store's database, and what happens when that cannot be done:
// - a file that is not a database, or whose check fails, is moved aside as
//   "<name>.damaged-<UTC time>" (with its journal files beside it), reported at error level, and
//   a new, empty database takes its place; the damaged file is never written over;
// - so is a sound database that is not the store: its schema is looked at when it opens (the
//   one table `prefs`, and the store's version in `user_version`; 0 is a store of the game's
//   own making from before it was marked, and is marked as version 1 as it opens);
// - a new store is made in one immediate transaction, and every step waits up to 5 s for
//   another process that holds the file, so two processes making it at once both get it;
// - a folder or file that cannot be written leaves the store in memory for the run, with what
//   could still be read from the file, said once at error level.

#include <filesystem>

#include "platform/prefs/PrefValues.h"
#include "platform/prefs/Sqlite.h"

namespace rodovia {

class Log;

struct OpenedPrefs {
  sqlite::Database db;  // empty: the values are kept in memory for this run
  PrefValues values;    // what the file held
};

// `file` is the database inside the data folder; the folder is created when missing.
OpenedPrefs openPrefsDatabase(const std::filesystem::path& file, Log& log);

}  // namespace rodovia
