// Two runs of the game against the same data folder, as two starts of the game on one device:
// the five unlock values come back from the preference store, the ad unlocks of the first run
// (which last across its scene loads) do not.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

// Plays `script` in City with `--data-dir data` and the extra arguments; a test failure, with
// what the run printed, unless it exits 0.
void play(const SceneFolder& folder, const std::string& name, const std::string& script,
          const std::string& data, std::vector<std::string> extra = {}) {
  const std::string file = (folder.path() / (name + ".scn")).string();
  std::ofstream(file) << script;
  const std::string source = RODOVIA_SOURCE_DIR;
  std::vector<std::string> args{"run",
                                "--scenes",
                                source + "/scenes",
                                "--ads-config",
                                source + "/config/ads.json",
                                "--data-dir",
                                data,
                                "--script",
                                file};
  args.insert(args.end(), extra.begin(), extra.end());
  ChildProcess run(RODOVIA_BINARY, args);
  ASSERT_TRUE(run.started());
  const std::string output = run.restOfOutput();
  const std::string errors = run.errors();
  EXPECT_EQ(run.wait(), 0) << name << "\n--- output\n" << output << "--- errors\n" << errors;
}

TEST(AdUnlocksRestart, StoredValuesComeBackAndAdUnlocksDoNot) {
  SceneFolder folder;
  const std::string data = (folder.path() / "data").string();
  play(folder, "first", R"(load City
frame
expect pref CarroAd3 1
expect pref CarroAd1 0
expect field UnlockFlags:DesbloqueioCarro.CarrosDesblock[2] true
expect active MainMenu/Controls/AdLocks/Lock7
ads rewarded loaded
click MainMenu/Controls/AdLocks/Lock7/Watch
ads rewarded earn moedas 1
ads rewarded close
frame
expect inactive MainMenu/Controls/AdLocks/Lock7
expect active MainMenu/Controls/AdLocks/Lock6
# A scene load and back: the unlock lasts for the process, the DATA object stays single.
call HighwayExit:LevelLoader.LoadLevel("Highway")
frame
expect scene Highway
call Controls:LevelLoader.LoadLevel("City")
frame
expect scene City
frame
expect inactive MainMenu/Controls/AdLocks/Lock7
expect field UnlockFlags:DesbloqueioCarro.CarrosDesblock[2] true
)",
       data, {"--pref", "CarroAd3=1"});
  play(folder, "second", R"(load City
frame
expect pref CarroAd3 1
expect field UnlockFlags:DesbloqueioCarro.CarrosDesblock[2] true
expect active MainMenu/Controls/AdLocks/Lock7
expect ad rewarded not-loaded
)",
       data);
}

}  // namespace
}  // namespace rodovia::test
