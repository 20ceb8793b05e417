// Where the game keeps its data on this machine, from the base directory variables.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/posix/UserFolders.h"
#include "support/ScopedVariable.h"

namespace rodovia::test {
namespace {

TEST(DataFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
  struct Case {
    const char* data;
    const char* home;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"/srv/data", "/home/ana", "/srv/data/rodovia"},
      {nullptr, "/home/ana", "/home/ana/.local/share/rodovia"},
      {"", "/home/ana", "/home/ana/.local/share/rodovia"},
      {"relative/data", "/home/ana", "/home/ana/.local/share/rodovia"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "not/absolute", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data ? c.data : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
    ScopedVariable data("XDG_DATA_HOME", c.data);
    ScopedVariable home("HOME", c.home);
    const auto folder = userDataFolder();
    EXPECT_EQ(folder ? std::optional<std::string>(folder->string()) : std::nullopt, c.folder);
  }
}

}  // namespace
}  // namespace rodovia::test
