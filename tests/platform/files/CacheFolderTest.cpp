// The cache folder: where it is by the base directory variables, and how a run makes it.

#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/CacheFolder.h"
#include "platform/posix/UserFolders.h"
#include "support/SceneFolder.h"
#include "support/ScopedVariable.h"

namespace rodovia::test {
namespace {

namespace fs = std::filesystem;

TEST(CacheFolder, FollowsXdgCacheHomeAndFallsBackToTheHomeFolder) {
  struct Case {
    const char* cache;
    const char* home;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"/srv/cache", "/home/ana", "/srv/cache/rodovia"},
      {nullptr, "/home/ana", "/home/ana/.cache/rodovia"},
      {"", "/home/ana", "/home/ana/.cache/rodovia"},
      {"relative/cache", "/home/ana", "/home/ana/.cache/rodovia"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "not/absolute", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cache ? c.cache : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
    ScopedVariable cache("XDG_CACHE_HOME", c.cache);
    ScopedVariable home("HOME", c.home);
    const auto folder = userCacheFolder();
    EXPECT_EQ(folder ? std::optional<std::string>(folder->string()) : std::nullopt, c.folder);
  }
}

TEST(CacheFolder, IsMadeWithItsParentsForItsOwnerAloneAndNamedWithoutATrailingSeparator) {
  SceneFolder root;
  const fs::path wanted = root.path() / "xdg" / "rodovia";
  const CacheFolderResult made = prepareCacheFolder(wanted.string() + "/");
  EXPECT_EQ(made.error, "");
  EXPECT_EQ(made.folder, wanted);
  EXPECT_EQ(fs::status(wanted).permissions(), fs::perms::owner_all);
  // One that exists already is taken as it is.
  EXPECT_EQ(prepareCacheFolder(wanted).folder, wanted);
}

TEST(CacheFolder, AFileInTheWayIsAnError) {
  SceneFolder root;
  const fs::path taken = root.path() / "rodovia";
  { std::ofstream(taken) << "x"; }
  const CacheFolderResult made = prepareCacheFolder(taken);
  EXPECT_TRUE(made.folder.empty());
  EXPECT_NE(made.error.find(taken.string()), std::string::npos) << made.error;
}

}  // namespace
}  // namespace rodovia::test
