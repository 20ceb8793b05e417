// Where a run finds what its scenes need beside them: the ad network's settings are read from
// config/ads.json beside the folder of scenes, as the assets are, whatever the working folder.

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A game folder (game/scenes, game/config) and a working folder beside it, elsewhere/.
struct GameFolder {
  GameFolder() {
    std::filesystem::create_directories(root.path() / "game" / "scenes");
    std::filesystem::create_directories(root.path() / "elsewhere");
    std::ofstream(root.path() / "game" / "scenes" / "Lot.json")
        << R"({"scene": "Lot", "objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})";
    std::ofstream(root.path() / "elsewhere" / "ads.scn")
        << "load Lot\nframe\nexpect ad banner shown\n";
  }
  void addConfig() const {
    std::filesystem::create_directories(root.path() / "game" / "config");
    std::filesystem::copy_file(std::string(RODOVIA_SOURCE_DIR) + "/config/ads.json",
                               root.path() / "game" / "config" / "ads.json");
  }
  SceneFolder root;
};

struct Outcome {
  int status;
  std::string output;
};

Outcome runFromElsewhere(const GameFolder& game) {
  ChildProcess run(RODOVIA_BINARY, {"run", "--scenes", "../game/scenes", "--script", "ads.scn"},
                   (game.root.path() / "elsewhere").string());
  EXPECT_TRUE(run.started());
  Outcome outcome{0, run.restOfOutput()};
  outcome.output += run.errors();
  outcome.status = run.wait();
  return outcome;
}

TEST(RunFolders, TheAdNetworkSettingsAreThoseBesideTheScenesWhateverTheWorkingFolder) {
  GameFolder game;
  game.addConfig();
  const Outcome outcome = runFromElsewhere(game);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_THAT(outcome.output, Not(HasSubstr("runs without ads")));
}

TEST(RunFolders, MissingSettingsAreNamedWhereTheyWereLookedFor) {
  const GameFolder game;
  const Outcome outcome = runFromElsewhere(game);
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_THAT(outcome.output,
              HasSubstr("[error] ../game/config/ads.json: cannot read: No such file or directory; "
                        "the game runs without ads"));
}

}  // namespace
}  // namespace rodovia::test
