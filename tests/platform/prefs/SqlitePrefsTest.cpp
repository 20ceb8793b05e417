// The preference store on SQLite: values that survive a restart, no I/O for a set that changes
// nothing, one transaction for the changes of a moment, and what happens to a damaged file, a
// database that is not the game's store, a folder that cannot be written, two processes making
// the store at once and a process killed at any moment.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/GameLog.h"
#include "platform/prefs/SqlitePrefs.h"
#include "support/ChildProcess.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

std::vector<std::string> errorLines(GameLog& log) {
  std::vector<std::string> out;
  for (LogLine& line : log.take())
    if (line.error) out.push_back(std::move(line.text));
  return out;
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Files of the folder whose names start with `prefix`.
std::vector<fs::path> filesStarting(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SqlitePrefs, ValuesSurviveARestartExactly) {
  const std::map<std::string, float> values{
      {"CarroAd1", 1.0f},
      {"zero", 0.0f},
      {"half", 0.5f},
      {"largest", 3.4028235e38f},
      {"smallest", 1.4e-45f},
      {"negative", -7.25f},
      {"infinite", std::numeric_limits<float>::infinity()},
      {"it's \"quoted\"; DROP TABLE prefs;--", 2.0f},
      {"acentuação", 3.0f},
  };
  SceneFolder folder;
  GameLog log;
  {
    SqlitePrefs store(folder.path(), log);
    EXPECT_TRUE(store.persistent());
    for (const auto& [key, value] : values) store.setFloat(key, value);
  }  // a clean exit writes what is pending
  SqlitePrefs again(folder.path(), log);
  for (const auto& [key, value] : values) {
    ASSERT_TRUE(again.hasKey(key)) << key;
    EXPECT_EQ(again.getFloat(key), value) << key;
  }
  EXPECT_FALSE(again.hasKey("never set"));
  EXPECT_EQ(again.getFloat("never set"), 0.0f);
  EXPECT_THAT(errorLines(log), IsEmpty());
}

// The game writes its five values back every frame: only a change may reach the disk, and the
// changes of a moment reach it together.
TEST(SqlitePrefs, OnlyAChangedValueCostsATransactionAndChangesGoTogether) {
  SceneFolder folder;
  GameLog log;
  // Changes wait for flush() alone, so that a slow machine cannot split them between commits.
  SqlitePrefs store(folder.path(), log, SqlitePrefs::Options{std::chrono::hours(1)});
  for (int n = 1; n <= 5; ++n) store.setFloat("CarroAd" + std::to_string(n), 0.0f);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(store.commits(), 1u) << "five new keys, one transaction";

  for (int frame = 0; frame < 1000; ++frame)
    for (int n = 1; n <= 5; ++n) store.setFloat("CarroAd" + std::to_string(n), 0.0f);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(store.commits(), 1u) << "unchanged values cost nothing";

  store.setFloat("CarroAd2", -0.0f);  // equal to 0.0: no change
  store.setFloat("CarroAd4", 1.0f);
  store.setFloat("CarroAd5", 0.5f);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(store.commits(), 2u);
  EXPECT_TRUE(store.flush()) << "nothing pending";
  EXPECT_EQ(store.commits(), 2u);
}

// SQLite would store a NaN as NULL and refuse the row; the other changes of the moment must
// still be written.
TEST(SqlitePrefs, ANaNStaysInMemoryAndTheOtherChangesAreWritten) {
  SceneFolder folder;
  GameLog log;
  {
    SqlitePrefs store(folder.path(), log);
    store.setFloat("before", 1.0f);
    ASSERT_TRUE(store.flush());
    store.setFloat("before", std::numeric_limits<float>::quiet_NaN());
    store.setFloat("beside", 2.0f);
    EXPECT_TRUE(std::isnan(store.getFloat("before")));
    EXPECT_TRUE(store.flush());
  }
  SqlitePrefs again(folder.path(), log);
  EXPECT_EQ(again.getFloat("before"), 1.0f);
  EXPECT_EQ(again.getFloat("beside"), 2.0f);
  EXPECT_THAT(errorLines(log), IsEmpty());
}

TEST(SqlitePrefs, AMissingDataFolderIsCreated) {
  SceneFolder folder;
  GameLog log;
  const fs::path nested = folder.path() / "share" / "rodovia";
  {
    SqlitePrefs store(nested, log);
    store.setFloat("a", 4.0f);
  }
  EXPECT_TRUE(fs::exists(nested / SqlitePrefs::kFileName));
  EXPECT_EQ(SqlitePrefs(nested, log).getFloat("a"), 4.0f);
  EXPECT_THAT(errorLines(log), IsEmpty());
}

// Garbage in place of the database, twice within a second: each is moved aside under a name of
// its own, kept byte for byte, reported once, and the store starts empty and works.
TEST(SqlitePrefs, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  SceneFolder folder;
  GameLog log;
  const fs::path file = folder.path() / SqlitePrefs::kFileName;
  const std::string garbage[] = {std::string("this is not a database\n") + std::string(5000, 'x'),
                                 std::string(4096, '\x7f') + "second"};
  for (const std::string& g : garbage) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << g;
    SqlitePrefs store(folder.path(), log);
    EXPECT_THAT(errorLines(log),
                ElementsAre(AllOf(HasSubstr(file.string() + " cannot be read"),
                                  HasSubstr("it was moved to " + file.string() + ".damaged-"),
                                  HasSubstr("the game starts with an empty store"))));
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.hasKey("CarroAd1"));
    store.setFloat("CarroAd1", 1.0f);
  }
  const auto aside =
      filesStarting(folder.path(), std::string(SqlitePrefs::kFileName) + ".damaged-");
  ASSERT_THAT(aside, SizeIs(2));
  std::vector<std::string> kept{fileText(aside[0]), fileText(aside[1])};
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected(std::begin(garbage), std::end(garbage));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
  SqlitePrefs fine(folder.path(), log);
  EXPECT_EQ(fine.getFloat("CarroAd1"), 1.0f);
  EXPECT_THAT(errorLines(log), IsEmpty());
}

// A database made by hand, as another program (or another version of the game) might leave it.
void makeDatabase(const fs::path& file, const char* sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
  sqlite3_free(error);
  sqlite3_close(raw);
}

int userVersion(const fs::path& file) {
  sqlite3* raw = nullptr;
  sqlite3_open(file.c_str(), &raw);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &statement, nullptr);
  const int version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(raw);
  return version;
}

// The store as the game has always made it, before it marked its version: it opens with its
// values, and is marked from then on.
TEST(SqlitePrefs, AStoreOfTheGamesOwnMakingOpensWithItsValues) {
  SceneFolder folder;
  GameLog log;
  const fs::path file = folder.path() / SqlitePrefs::kFileName;
  makeDatabase(file,
               "PRAGMA journal_mode=WAL;"
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value REAL NOT "
               "NULL) WITHOUT ROWID;"
               "INSERT INTO prefs VALUES ('CarroAd3', 1.0), ('CarroAd1', 0.5);");
  ASSERT_EQ(userVersion(file), 0);
  {
    SqlitePrefs store(folder.path(), log);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getFloat("CarroAd3"), 1.0f);
    EXPECT_EQ(store.getFloat("CarroAd1"), 0.5f);
    store.setFloat("CarroAd2", 1.0f);
  }
  EXPECT_THAT(errorLines(log), IsEmpty());
  EXPECT_EQ(userVersion(file), 1);
  SqlitePrefs again(folder.path(), log);
  EXPECT_EQ(again.getFloat("CarroAd2"), 1.0f);
  EXPECT_EQ(again.getFloat("CarroAd3"), 1.0f);
  EXPECT_THAT(errorLines(log), IsEmpty());
}

// A sound database that is not the game's store (another table of that name, a view, another
// version) cannot be used: it is moved aside like a damaged one, said with its path, and the
// store starts empty, works, and opens again at the next start.
TEST(SqlitePrefs, ADatabaseThatIsNotTheGamesStoreIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    const char* sql;
    const char* reason;
  };
  const Case cases[] = {
      {"a table of other columns", "CREATE TABLE prefs(key TEXT, value REAL);", "prefs"},
      {"a view", "CREATE VIEW prefs AS SELECT 'CarroAd1' AS key, 1.0 AS value;", "view"},
      {"text values",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;",
       "prefs"},
      {"a later version",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL) WITHOUT ROWID;"
       "PRAGMA user_version = 7;",
       "version 7"},
      {"something else altogether", "CREATE TABLE scores(name TEXT, points INTEGER);", "scores"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFolder folder;
    GameLog log;
    const fs::path file = folder.path() / SqlitePrefs::kFileName;
    makeDatabase(file, c.sql);
    const std::string before = fileText(file);
    {
      SqlitePrefs store(folder.path(), log);
      EXPECT_THAT(
          errorLines(log),
          ElementsAre(AllOf(
              HasSubstr("the preference store " + file.string() + " is not one the game can use"),
              HasSubstr(c.reason), HasSubstr("it was moved to " + file.string() + ".damaged-"),
              HasSubstr("the game starts with an empty store"))));
      EXPECT_TRUE(store.persistent());
      EXPECT_FALSE(store.hasKey("CarroAd1"));
      store.setFloat("CarroAd1", 1.0f);
      EXPECT_TRUE(store.flush());
    }
    const auto aside =
        filesStarting(folder.path(), std::string(SqlitePrefs::kFileName) + ".damaged-");
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_EQ(fileText(aside[0]), before) << "kept as it was";
    SqlitePrefs again(folder.path(), log);
    EXPECT_EQ(again.getFloat("CarroAd1"), 1.0f);
    EXPECT_THAT(errorLines(log), IsEmpty());
  }
}

// Two processes that make a new store at the same moment: both end with their values on disk,
// and neither says the store is locked.
TEST(SqlitePrefs, TwoProcessesMakingANewStoreAtOnceBothWriteToIt) {
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    SceneFolder folder;
    const fs::path go = folder.path() / "go";
    const fs::path data = folder.path() / "data";
    ChildProcess first(RODOVIA_PREFS_CHILD, {"create", data.string(), "first", "1", go.string()});
    ChildProcess second(RODOVIA_PREFS_CHILD, {"create", data.string(), "second", "2", go.string()});
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(second.started());
    std::ofstream(go).close();
    for (ChildProcess* child : {&first, &second}) {
      EXPECT_EQ(child->restOfOutput(), "persistent\n");
      const std::string errors = child->errors();
      EXPECT_EQ(child->wait(), 0) << errors;
      EXPECT_THAT(errors, Not(HasSubstr("[error]")));
    }
    GameLog log;
    SqlitePrefs store(data, log);
    EXPECT_EQ(store.getFloat("first"), 1.0f);
    EXPECT_EQ(store.getFloat("second"), 2.0f);
    EXPECT_THAT(errorLines(log), IsEmpty());
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(SqlitePrefs, AFolderThatCannotBeMadeKeepsValuesInMemoryAndSaysSoOnce) {
  SceneFolder folder;
  GameLog log;
  std::ofstream(folder.path() / "file") << "a file, not a folder";
  SqlitePrefs store(folder.path() / "file" / "rodovia", log);
  EXPECT_FALSE(store.persistent());
  store.setFloat("CarroAd1", 1.0f);
  store.setFloat("CarroAd1", 0.5f);
  EXPECT_EQ(store.getFloat("CarroAd1"), 0.5f);
  EXPECT_FALSE(store.flush());
  EXPECT_THAT(errorLines(log), ElementsAre(AllOf(HasSubstr("cannot create the data folder"),
                                                 HasSubstr("kept in memory for this run"))));
}

// A folder the game may read but not write: what it holds is read, changes stay in memory, and
// nothing stored is lost. The store runs in a child process, as another user when the tests run
// as root (whom permissions do not stop).
TEST(SqlitePrefs, AReadOnlyFolderIsReadAndLeftAsItWas) {
  SceneFolder folder;
  GameLog log;
  {
    SqlitePrefs store(folder.path(), log);
    store.setFloat("kept", 1.5f);
    store.setFloat("other", 2.0f);
  }
  const fs::path file = folder.path() / SqlitePrefs::kFileName;
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
  std::vector<std::string> args{"read", folder.path().string(), "kept", "other", "new"};
  if (::geteuid() == 0) args.insert(args.begin(), "--as-nobody");
  ChildProcess child(RODOVIA_PREFS_CHILD, args);
  ASSERT_TRUE(child.started());
  const std::string output = child.restOfOutput();
  const std::string errors = child.errors();
  EXPECT_EQ(child.wait(), 0) << errors;
  ::chmod(folder.path().c_str(), 0755);
  ::chmod(file.c_str(), 0644);

  EXPECT_EQ(output, "kept=1.5\nother=2\nnew absent\n");
  EXPECT_THAT(errors, HasSubstr("[error] cannot write the preference store " + file.string()));
  EXPECT_THAT(errors, HasSubstr("kept in memory for this run\n"));
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  SqlitePrefs after(folder.path(), log);
  EXPECT_EQ(after.getFloat("kept"), 1.5f);
  EXPECT_EQ(after.getFloat("other"), 2.0f);
  EXPECT_FALSE(after.hasKey("new"));
  EXPECT_THAT(errorLines(log), IsEmpty());
}

// A child keeps changing five values, committing every moment, and is killed at a random moment,
// fifty times. After each kill the store opens cleanly and every value is one the child set
// before the kill: it never goes back to an older one, and never exceeds what was announced.
TEST(SqlitePrefs, AKillAtAnyMomentLeavesOnlyValuesThatWereSet) {
  SceneFolder folder;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> rounds(1, 300);
  std::map<std::string, float> last;
  for (int kill = 0; kill < 50; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    ChildProcess child(RODOVIA_PREFS_CHILD, {"write", folder.path().string()});
    ASSERT_TRUE(child.started());
    const int target = rounds(random);
    long announced = 0;
    for (int seen = 0; seen < target; ++seen) {
      auto line = child.readLine();
      if (!line) break;
      announced = std::stol(*line);
    }
    child.kill(SIGKILL);
    EXPECT_EQ(child.wait(), 128 + SIGKILL) << child.errors();
    std::istringstream rest(child.restOfOutput());
    for (std::string line; std::getline(rest, line);)
      if (!line.empty() && rest) announced = std::max(announced, std::stol(line));

    GameLog log;
    SqlitePrefs store(folder.path(), log);
    ASSERT_TRUE(store.persistent());
    ASSERT_THAT(errorLines(log), IsEmpty());
    for (const char* key : {"k1", "k2", "k3", "k4", "k5"}) {
      if (!store.hasKey(key)) {
        EXPECT_EQ(last.count(key), 0u) << key << " was stored before";
        continue;
      }
      const float value = store.getFloat(key);
      EXPECT_EQ(value, static_cast<float>(static_cast<long>(value))) << key;
      EXPECT_GE(value, 1.0f) << key;
      EXPECT_LE(value, static_cast<float>(announced)) << key;
      EXPECT_GE(value, last[key]) << key << " went back";
      last[key] = value;
    }
  }
  EXPECT_THAT(last, SizeIs(5)) << "some commits must have landed in fifty runs";
}

}  // namespace
}  // namespace rodovia::test
