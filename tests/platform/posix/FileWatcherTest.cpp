// The watcher of scene files: a save in any of the ways editors save is one change once the
// file has been quiet, a burst of writes is one change, a delete is told as such and the file
// coming back as a change, and files outside the watched set are not told at all. The clock is
// the test's own: the kernel has queued a file's events by the time the call that caused them
// returns, so what poll() returns at a given time follows from the calls alone.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/FileWatcher.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

namespace fs = std::filesystem;
using Clock = FileWatcher::Clock;
constexpr auto kQuiet = std::chrono::milliseconds(100);

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The changes as "name" or "name deleted", for readable comparisons.
std::vector<std::string> told(const std::vector<FileWatcher::Change>& changes) {
  std::vector<std::string> out;
  for (const auto& c : changes)
    out.push_back(c.file.filename().string() + (c.deleted ? " deleted" : ""));
  return out;
}

struct Watched {
  Watched() {
    writeFile(scene, "{\"scene\": \"Lot\"}");
    writeFile(other, "{\"scene\": \"Other\"}");
    EXPECT_EQ(watcher.watch(scene), "");
  }
  SceneFolder root;
  fs::path scene = root.path() / "Lot.json";
  fs::path other = root.path() / "Other.json";  // in the same folder, not watched
  FileWatcher watcher{kQuiet};
};

TEST(FileWatcher, EachWayOfSavingIsOneChangeOnceTheFileIsQuiet) {
  struct Case {
    const char* name;
    std::function<void(const Watched&)> act;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a write in place", [](const Watched& w) { writeFile(w.scene, "{}"); }, {"Lot.json"}},
      {"a new file renamed over it",
       [](const Watched& w) {
         const fs::path saved = w.root.path() / ".Lot.json.swp";
         writeFile(saved, "{}");
         fs::rename(saved, w.scene);
       },
       {"Lot.json"}},
      {"moved aside as a backup, then written anew",
       [](const Watched& w) {
         fs::rename(w.scene, w.root.path() / "Lot.json~");
         writeFile(w.scene, "{}");
       },
       {"Lot.json"}},
      {"a burst of writes",
       [](const Watched& w) {
         for (int i = 0; i < 20; ++i)
           writeFile(w.scene, std::string(static_cast<std::size_t>(i), ' '));
       },
       {"Lot.json"}},
      {"deleted", [](const Watched& w) { fs::remove(w.scene); }, {"Lot.json deleted"}},
      {"another file of the folder written, made and removed",
       [](const Watched& w) {
         writeFile(w.other, "{}");
         writeFile(w.root.path() / "New.json", "{}");
         fs::remove(w.root.path() / "New.json");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Watched w;
    const auto start = Clock::now();
    c.act(w);
    EXPECT_EQ(told(w.watcher.poll(start)), std::vector<std::string>{}) << "not quiet yet";
    EXPECT_EQ(told(w.watcher.poll(start + kQuiet)), c.expected);
    EXPECT_EQ(told(w.watcher.poll(start + 10 * kQuiet)), std::vector<std::string>{}) << "told once";
    EXPECT_FALSE(w.watcher.pending());
  }
}

TEST(FileWatcher, WritesThatKeepComingStayOneChangeUntilTheyStop) {
  Watched w;
  const auto start = Clock::now();
  writeFile(w.scene, "{");
  EXPECT_TRUE(w.watcher.poll(start).empty());
  // Each write comes before the one ahead of it has been quiet long enough, so the burst
  // lasts longer than the quiet time and is still one change.
  writeFile(w.scene, "{\"scene\"");
  EXPECT_TRUE(w.watcher.poll(start + kQuiet * 6 / 10).empty());
  writeFile(w.scene, "{\"scene\": \"Lot\"}");
  EXPECT_TRUE(w.watcher.poll(start + kQuiet * 12 / 10).empty());
  EXPECT_TRUE(w.watcher.pending());
  EXPECT_EQ(told(w.watcher.poll(start + kQuiet * 22 / 10)), std::vector<std::string>{"Lot.json"});
}

TEST(FileWatcher, AFileThatComesBackIsAChangeAndSoIsItsFolderComingBack) {
  Watched w;
  auto now = Clock::now();
  fs::remove(w.scene);
  w.watcher.poll(now);
  EXPECT_EQ(told(w.watcher.poll(now += kQuiet)), std::vector<std::string>{"Lot.json deleted"});
  writeFile(w.scene, "{}");
  w.watcher.poll(now);
  EXPECT_EQ(told(w.watcher.poll(now += kQuiet)), std::vector<std::string>{"Lot.json"});

  // The whole folder removed: its file is gone; made again with the file: the file is back.
  const fs::path folder = w.root.path();
  fs::remove_all(folder);
  w.watcher.poll(now);
  EXPECT_EQ(told(w.watcher.poll(now += kQuiet)), std::vector<std::string>{"Lot.json deleted"});
  fs::create_directories(folder);
  writeFile(w.scene, "{}");
  w.watcher.poll(now);
  EXPECT_EQ(told(w.watcher.poll(now += kQuiet)), std::vector<std::string>{"Lot.json"});
  // And it is watched again from then on.
  writeFile(w.scene, "{\"scene\": \"Lot\"}");
  w.watcher.poll(now);
  EXPECT_EQ(told(w.watcher.poll(now += kQuiet)), std::vector<std::string>{"Lot.json"});
}

TEST(FileWatcher, UnwatchedFilesAreNotToldAndAMissingFolderCannotBeWatched) {
  Watched w;
  EXPECT_TRUE(w.watcher.watching(w.scene));
  EXPECT_FALSE(w.watcher.watching(w.other));
  ASSERT_EQ(w.watcher.watch(w.other), "");
  const auto start = Clock::now();
  writeFile(w.scene, "{}");
  writeFile(w.other, "{}");
  w.watcher.unwatch(w.scene);  // its pending change goes with it
  w.watcher.poll(start);
  EXPECT_EQ(told(w.watcher.poll(start + kQuiet)), std::vector<std::string>{"Other.json"});

  const std::string problem = w.watcher.watch(w.root.path() / "gone" / "Lot.json");
  EXPECT_NE(problem.find("cannot watch"), std::string::npos) << problem;
}

TEST(FileWatcher, OnTheRealClockAWriteIsToldOnceItsFolderIsQuiet) {
  Watched w;
  writeFile(w.scene, "{}");
  // Generous bound; the change comes about a tenth of a second after the write.
  std::vector<FileWatcher::Change> changes;
  const auto giveUp = Clock::now() + std::chrono::seconds(20);
  while (changes.empty() && Clock::now() < giveUp) {
    w.watcher.waitForEvents(std::chrono::milliseconds(20));
    changes = w.watcher.poll();
  }
  EXPECT_EQ(told(changes), std::vector<std::string>{"Lot.json"});
}

}  // namespace
}  // namespace rodovia::test
