// The picker's file operations: which paths count as files, and the copy into the cache folder
// that replaces the earlier copy whole or not at all, never writes anywhere else, refuses a file
// over its bound before writing a byte, and stops when told.

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/files/LocalFiles.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// A cache folder inside a scratch folder, and a song and a folder beside it.
struct Files {
  Files() {
    fs::create_directories(cache);
    writeFile(song, "new song");
    fs::create_directories(folder);
    ::mkfifo(pipe.c_str(), 0600);
    fs::create_symlink(song, link);
  }
  SceneFolder root;
  fs::path cache = root.path() / "cache";
  fs::path song = root.path() / "song.mp3";
  fs::path folder = root.path() / "Music";
  fs::path pipe = root.path() / "pipe";
  fs::path link = root.path() / "link.mp3";
  fs::path copy = cache / "music.mp3";
};

TEST(LocalFiles, OnlyRegularFilesCountAsFiles) {
  Files f;
  struct Case {
    fs::path path;
    bool file;
  };
  for (const Case& c :
       {Case{f.song, true}, Case{f.link, true}, Case{f.folder, false}, Case{f.pipe, false},
        Case{f.root.path() / "missing", false}, Case{"", false}})
    EXPECT_EQ(isRegularFile(c.path.string()), c.file) << c.path;
}

TEST(LocalFiles, ACopyReplacesTheEarlierOneWholeAndLeavesNothingElse) {
  Files f;
  writeFile(f.copy, "an earlier, longer song");
  // A reader that opened the earlier copy goes on reading all of it: the new copy is renamed
  // into place rather than written over the old one.
  std::ifstream reader(f.copy, std::ios::binary);
  replaceFileInside(f.cache, f.song.string(), f.copy.string());
  EXPECT_EQ(readFile(f.copy), "new song");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "an earlier, longer song");
  EXPECT_THAT(namesIn(f.cache), ElementsAre("music.mp3"));
  EXPECT_EQ(fs::status(f.copy).permissions() & fs::perms::others_all, fs::perms::none);
  // A folder given with a trailing separator is the same folder.
  writeFile(f.song, "third");
  replaceFileInside(f.cache.string() + "/", f.song.string(), f.copy.string());
  EXPECT_EQ(readFile(f.copy), "third");
}

TEST(LocalFiles, AFailedCopyThrowsAndKeepsTheEarlierCopyAndWritesNothingElsewhere) {
  Files f;
  fs::create_directories(f.cache / "taken.mp3");
  struct Case {
    const char* what;
    fs::path source;
    fs::path destination;
    const char* error;
  };
  const Case cases[] = {
      {"a missing source", f.root.path() / "missing.mp3", f.copy, "cannot open"},
      {"a folder", f.folder, f.copy, "not a file"},
      {"a pipe, without waiting for a writer", f.pipe, f.copy, "not a file"},
      {"a destination that is a folder", f.song, f.cache / "taken.mp3", "cannot replace it"},
      {"a destination outside", f.song, f.root.path() / "music.mp3", "not a file of the cache"},
      {"a way out through ..", f.song, f.cache / ".." / "music.mp3", "not a file of the cache"},
      {"a subfolder", f.song, f.cache / "taken.mp3" / "music.mp3", "not a file of the cache"},
      {"a relative destination", f.song, "music.mp3", "not a file of the cache"},
      {"the folder itself", f.song, f.cache / ".", "not a file of the cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(f.copy, "earlier");
    try {
      replaceFileInside(f.cache, c.source.string(), c.destination.string());
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
    EXPECT_EQ(readFile(f.copy), "earlier");
    EXPECT_THAT(namesIn(f.cache), UnorderedElementsAre("music.mp3", "taken.mp3"));
    EXPECT_THAT(namesIn(f.root.path()),
                UnorderedElementsAre("cache", "song.mp3", "Music", "pipe", "link.mp3"));
  }
}

// A sparse file: its length without its blocks, so that "large" costs the disk nothing.
void makeSparse(const fs::path& path, std::uintmax_t length) {
  writeFile(path, "");
  fs::resize_file(path, length);
}

TEST(LocalFiles, ACopyTakesAtMostItsBoundAndLeavesNothingOfARefusedOne) {
  Files f;
  const fs::path big = f.root.path() / "big.mp3";
  makeSparse(big, std::uintmax_t{2} << 30);
  writeFile(f.song, "0123456789");
  struct Case {
    const char* what;
    fs::path source;
    std::uint64_t maxBytes;
    const char* error;  // empty: copied
  };
  const Case cases[] = {
      {"2 GiB against 1 GiB", big, std::uint64_t{1} << 30,
       "the file has 2147483648 bytes; at most 1073741824 are copied"},
      {"one byte over", f.song, 9, "the file has 10 bytes; at most 9 are copied"},
      {"on the bound", f.song, 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(f.copy, "earlier");
    try {
      replaceFileInside(f.cache, c.source.string(), f.copy.string(), {c.maxBytes});
      EXPECT_STREQ(c.error, "");
      EXPECT_EQ(readFile(f.copy), "0123456789");
    } catch (const FileTooLarge& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
      EXPECT_THAT(e.what(), HasSubstr(c.source.string()));
      EXPECT_EQ(readFile(f.copy), "earlier");
    }
    EXPECT_THAT(namesIn(f.cache), ElementsAre("music.mp3"));
  }
}

TEST(LocalFiles, AStoppedCopyLeavesTheEarlierOneAndNothingElse) {
  Files f;
  writeFile(f.copy, "earlier");
  const std::atomic<bool> stop{true};
  try {
    replaceFileInside(f.cache, f.song.string(), f.copy.string(), {1000, &stop});
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("the copy was stopped"));
  }
  EXPECT_EQ(readFile(f.copy), "earlier");
  EXPECT_THAT(namesIn(f.cache), ElementsAre("music.mp3"));
}

}  // namespace
}  // namespace rodovia::test
