// The per-frame write-back of the five unlock values when none has changed, which is every frame
// but the rare one: against the game's preference store (values in memory, write-behind to
// SQLite) and against a naive store that commits every set to SQLite (the same WAL journal and
// synchronous FULL; SQLite itself skips the page write of a row set to what it holds, so
// unchanged values cost it a transaction each but no write). Beside the time, each reports the
// write system calls and bytes the process made per frame (from /proc/self/io, every thread
// counted), so "no I/O in the steady state" is measured. A third benchmark runs DesbloqueioCarro's
// whole per-frame step in a runtime.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "ads/DATA.h"
#include "ads/DesbloqueioCarro.h"
#include "app/GameComponents.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "platform/prefs/Sqlite.h"
#include "platform/prefs/SqlitePrefs.h"

namespace rodovia {
namespace {

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "prefs_bench: " << why << "\n";
  std::exit(1);
}

// A folder of the benchmark's own, removed with it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fail("cannot make a scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every set is its own transaction, committed before the call returns.
class NaiveSqlitePrefs final : public PrefsStore {
 public:
  explicit NaiveSqlitePrefs(const std::filesystem::path& folder)
      : db_(sqlite::open((folder / "naive.sqlite").string(),
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
    sqlite::queryText(db_.get(), "PRAGMA journal_mode=WAL");
    sqlite::exec(db_.get(), "PRAGMA synchronous=FULL");
    sqlite::exec(db_.get(),
                 "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value REAL NOT "
                 "NULL) WITHOUT ROWID");
    select_ = sqlite::prepare(db_.get(), "SELECT value FROM prefs WHERE key = ?1");
    upsert_ = sqlite::prepare(db_.get(),
                              "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  }

  bool hasKey(std::string_view key) const override { return lookup(key).has_value(); }
  float getFloat(std::string_view key) const override { return lookup(key).value_or(0.0f); }
  void setFloat(std::string_view key, float value) override {
    sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_double(upsert_.get(), 2, value);
    sqlite::run(upsert_.get());
  }

 private:
  std::optional<float> lookup(std::string_view key) const {
    sqlite3_bind_text(select_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<float> out;
    if (sqlite3_step(select_.get()) == SQLITE_ROW)
      out = static_cast<float>(sqlite3_column_double(select_.get(), 0));
    sqlite3_reset(select_.get());
    return out;
  }

  sqlite::Database db_;
  sqlite::Statement select_;
  sqlite::Statement upsert_;
};

// What /proc/self/io says the process has written so far.
struct WriteCounts {
  double syscalls = 0;
  double bytes = 0;
};
WriteCounts writesSoFar() {
  std::ifstream io("/proc/self/io");
  WriteCounts out;
  std::string name;
  double value = 0;
  while (io >> name >> value) {
    if (name == "syscw:") out.syscalls = value;
    if (name == "write_bytes:") out.bytes = value;
  }
  return out;
}

void reportWrites(benchmark::State& state, const WriteCounts& before) {
  const WriteCounts after = writesSoFar();
  const double frames = static_cast<double>(state.iterations());
  state.counters["write_syscalls_per_frame"] = (after.syscalls - before.syscalls) / frames;
  state.counters["bytes_written_per_frame"] = (after.bytes - before.bytes) / frames;
}

// The five keys the game writes back every frame, with the values an earlier run left.
void seed(PrefsStore& store) {
  for (std::string_view key : DATA::kKeys) store.setFloat(key, key == "CarroAd3" ? 1.0f : 0.0f);
}

// The write-back as DesbloqueioCarro does it: five sets through the store's interface.
void writeBack(benchmark::State& state, PrefsStore& store) {
  const WriteCounts before = writesSoFar();
  for (auto _ : state) {
    for (std::string_view key : DATA::kKeys) store.setFloat(key, key == "CarroAd3" ? 1.0f : 0.0f);
    benchmark::ClobberMemory();
  }
  reportWrites(state, before);
}

void BM_WriteBackUnchanged_SqlitePrefs(benchmark::State& state) {
  ScratchFolder folder;
  GameLog log;
  SqlitePrefs store(folder.path(), log);
  seed(store);
  if (!store.flush()) fail("the store did not write its seed");
  writeBack(state, store);
  state.counters["commits"] = static_cast<double>(store.commits());
}
BENCHMARK(BM_WriteBackUnchanged_SqlitePrefs);

void BM_WriteBackUnchanged_NaiveSqlite(benchmark::State& state) {
  ScratchFolder folder;
  NaiveSqlitePrefs store(folder.path());
  seed(store);
  writeBack(state, store);
}
BENCHMARK(BM_WriteBackUnchanged_NaiveSqlite)->Unit(benchmark::kMicrosecond);

// For comparison, frames in which one of the five values changes every time: the naive store
// pays a synced commit per frame, the game's store hands the change to its writer, which
// gathers the changes of each moment into one transaction.
void writeBackChanging(benchmark::State& state, PrefsStore& store) {
  const WriteCounts before = writesSoFar();
  float changing = 0.0f;
  for (auto _ : state) {
    changing += 1.0f;
    for (std::string_view key : DATA::kKeys)
      store.setFloat(key, key == "CarroAd5" ? changing : 0.0f);
    benchmark::ClobberMemory();
  }
  reportWrites(state, before);
}

void BM_WriteBackOneChanging_SqlitePrefs(benchmark::State& state) {
  ScratchFolder folder;
  GameLog log;
  SqlitePrefs store(folder.path(), log);
  seed(store);
  writeBackChanging(state, store);
  store.flush();
  state.counters["commits"] = static_cast<double>(store.commits());
}
BENCHMARK(BM_WriteBackOneChanging_SqlitePrefs);

void BM_WriteBackOneChanging_NaiveSqlite(benchmark::State& state) {
  ScratchFolder folder;
  NaiveSqlitePrefs store(folder.path());
  seed(store);
  writeBackChanging(state, store);
}
BENCHMARK(BM_WriteBackOneChanging_NaiveSqlite)->Unit(benchmark::kMicrosecond);

// DesbloqueioCarro's onFrame in a runtime on the game's store: the five writes, through the
// component's services, and the five flags.
void BM_DesbloqueioCarroFrame(benchmark::State& state) {
  ScratchFolder folder;
  GameLog log;
  SqlitePrefs store(folder.path(), log);
  seed(store);
  Registry registry;
  addAllComponents(registry);
  Runtime runtime(registry, log);
  Platform platform;
  platform.prefs = &store;
  runtime.setPlatform(platform);
  ParsedScene parsed = parseScene(R"({"objects": [
      {"name": "Data", "tag": "DATA", "components": [{"type": "DATA"}]},
      {"name": "Flags", "components": [{"type": "DesbloqueioCarro", "fields": {
          "CarrosDesblock": [false, false, false, false, false], "IdClick": [0, 0, 0, 0, 0]}}]}]})",
                                  "Bench.json", "Bench", registry);
  if (!parsed.problems.empty()) fail(parsed.problems.front().text());
  runtime.replaceScene(parsed.document);
  runtime.frame();  // DATA loads the five values
  if (!store.flush()) fail("the store did not write");
  auto& flags = runtime.scene().find("Flags").getComponent<DesbloqueioCarro>();
  const WriteCounts before = writesSoFar();
  for (auto _ : state) {
    flags.onFrame();
    benchmark::ClobberMemory();
  }
  reportWrites(state, before);
  if (!flags.CarrosDesblock[2]) fail("the stored 1.0 under CarroAd3 was not loaded");
}
BENCHMARK(BM_DesbloqueioCarroFrame);

}  // namespace
}  // namespace rodovia

BENCHMARK_MAIN();
