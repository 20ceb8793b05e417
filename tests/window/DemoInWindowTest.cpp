// The demo scenario that scripts/run tells, played in the window: every expectation holds with
// the frames paced, and the run ends with the summary and the frame stats.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Screens.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;

TEST(DemoInWindow, PlaysWithEveryExpectationHolding) {
  PlayFolder folder;
  // The demo's own scenes, and the script's paths (served skins, the picked song) from the
  // project's folder, where the test runs. The demo is some eleven thousand frames, three minutes
  // paced: the test plays them unpaced, in a small window at the lowest quality level (until the
  // demo's settings raise it), to stay within a CI run on two cores with a software renderer.
  // What it checks is the window's run of the script; the pacing and the levels have tests of
  // their own.
  const PlayResult run =
      play(folder, {"--scenes", std::string(RODOVIA_SOURCE_DIR) + "/scenes", "--scene", "City",
                    "--script", "scenes/demo.scn", "--summary", "--stats", "--quality", "0",
                    "--unpaced", "--size", "320x180"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("expectations held."));
  EXPECT_THAT(run.out, HasSubstr("Where the game stands, in scene City:"));
  EXPECT_THAT(run.out, HasSubstr("stats: frame interval: median"));

  // The same script headless ends where the window's run ends: one runner for both.
  ChildProcess headless(
      RODOVIA_BINARY,
      {"run", "--scenes", std::string(RODOVIA_SOURCE_DIR) + "/scenes", "--scene", "City",
       "--script", "scenes/demo.scn", "--story", "--cache-dir", folder.cache().string()});
  const std::string told = headless.restOfOutput();
  EXPECT_EQ(headless.wait(), 0) << headless.errors();
  const auto standing = [](const std::string& out) {
    const std::size_t at = out.find("Where the game stands");
    return at == std::string::npos ? std::string() : out.substr(at);
  };
  ASSERT_FALSE(standing(told).empty());
  EXPECT_EQ(standing(run.out).substr(0, standing(told).size()), standing(told));
}

}  // namespace
}  // namespace rodovia::test
