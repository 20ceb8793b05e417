// The window as a whole: SIGTERM ends a free play cleanly with the preference store flushed so
// that the next run reads its values, and the command refuses what it cannot play with run's
// statuses.

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Screens.h"
#include "support/ScopedVariable.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* kLot = R"({"scene": "Lot", "objects": [
    {"name": "Eye", "position": [0, 3, -8], "rotation": [15, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Box", "components": [{"type": "Renderer"}]},
    {"name": "Go", "components": [{"type": "UiButton"}]}]})";

TEST(PlayWindow, SigtermEndsItCleanlyAndTheStoreIsThereForTheNextRun) {
  PlayFolder folder;
  folder.write("scenes/Lot.json", kLot);
  const auto rects = folder.path("rects.json");
  auto child = startPlay(folder, {"--scene", "Lot", "--pref", "CarroAd2=1", "--ui-rects",
                                  rects.string(), "--summary"});
  // The rectangles are written once the first frame is drawn: the window is up.
  for (int wait = 0; wait < 600 && !std::filesystem::exists(rects); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(rects)) << child->errors();
  child->kill(SIGTERM);
  const std::string out = child->restOfOutput();
  const std::string err = child->errors();
  EXPECT_EQ(child->wait(), 0) << err;
  EXPECT_THAT(out, HasSubstr("Where the game stands, in scene Lot:")) << "it ended as it should";

  const auto check = folder.write("check.scn", "load Lot\nexpect pref CarroAd2 1\n");
  const PlayResult again = play(folder, {"--script", check.string(), "--frames", "1"});
  EXPECT_EQ(again.status, 0) << again.err;
}

TEST(PlayWindow, WithoutADataFolderTheStoreIsTheUsersAndOutlivesTheRun) {
  PlayFolder folder;
  folder.write("scenes/Lot.json", kLot);
  const std::filesystem::path home = folder.path("home");
  const ScopedVariable data("XDG_DATA_HOME", home.c_str());
  PlayResult run = play(folder, {"--scene", "Lot", "--frames", "2", "--pref", "CarroAd4=1"},
                        DataFolder::Players);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(home / "rodovia" / "prefs.sqlite"));
  const auto check = folder.write("check.scn", "load Lot\nexpect pref CarroAd4 1\n");
  run = play(folder, {"--script", check.string()}, DataFolder::Players);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.data() / "prefs.sqlite"));
}

TEST(PlayWindow, WhatCannotBePlayedEndsWithRunsStatuses) {
  PlayFolder folder;
  folder.write("scenes/Lot.json", kLot);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* script;  // written to the folder and given with --script, when set
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"no scene", {}, nullptr, 2, "give --scene NAME"},
      {"an unknown scene", {"--scene", "Nowhere"}, nullptr, 2, "Nowhere"},
      {"a bad script line", {}, "load Lot\nfly away\n", 2, "fly"},
      {"a bad --pref", {"--scene", "Lot", "--pref", "x"}, nullptr, 2, "--pref expects"},
      {"a bad size", {"--scene", "Lot", "--size", "wide"}, nullptr, 2, "WIDTHxHEIGHT"},
      {"a quality level the game has not",
       {"--scene", "Lot", "--quality", "6"},
       nullptr,
       2,
       "--quality takes a level from 0 to 5, found 6"},
      {"an expectation that fails", {}, "load Lot\nexpect inactive Box\n", 1, "expected"},
      {"all well", {"--frames", "2"}, "load Lot\nexpect active Box\nclick Go\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    if (c.script != nullptr) {
      args.push_back("--script");
      args.push_back(folder.write("case.scn", c.script).string());
    }
    const PlayResult run = play(folder, args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.said));
  }
}

}  // namespace
}  // namespace rodovia::test
