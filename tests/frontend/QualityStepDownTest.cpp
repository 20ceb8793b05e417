// Free play's start: one level down at a time while a level's first second of frames is over
// the frame budget (60 a second: 16.7 ms), never up, the first frames of a level not counted,
// and the player's own choice kept.

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/FrameStats.h"
#include "frontend/QualityStepDown.h"
#include "support/TestWorld.h"

namespace rodovia::frontend {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

struct Played {
  std::vector<int> levels;  // the level of each frame
  std::string notes;
};

// Plays `frames` frames from level 2, each taking `workMs(level, frame)` and coming a period
// apart (or later, when it took longer); `before(frame, runtime)` runs before each step.
Played play(int frames, const std::function<double(int, int)>& workMs,
            const std::function<void(int, Runtime&)>& before = {}) {
  test::TestWorld world;
  world.runtime.setQualityLevel(2);
  FrameStats stats;
  std::ostringstream notes;
  QualityStepDown stepDown(stats, notes);
  Played played;
  for (int frame = 0; frame < frames; ++frame) {
    if (before) before(frame, world.runtime);
    stepDown.step(world.runtime);
    const int level = world.runtime.qualityLevel();
    played.levels.push_back(level);
    const double work = workMs(level, frame);
    stats.addFrame(work, std::max(work, 1000.0 / 60.0), work / 2, 10, 1);
  }
  played.notes = notes.str();
  return played;
}

// How many of `levels` are `level`.
long framesAt(const std::vector<int>& levels, int level) {
  return std::count(levels.begin(), levels.end(), level);
}

TEST(QualityStepDown, ALevelWithinTheBudgetStays) {
  const Played played = play(300, [](int, int) { return 12.0; });
  EXPECT_EQ(framesAt(played.levels, 2), 300);
  EXPECT_EQ(played.notes, "");
}

TEST(QualityStepDown, SlowFramesStepDownOneLevelASecondUntilTheyFitAndNeverUp) {
  // 30 ms at "Médio", 20 ms at "Baixo", 10 ms at "Muito baixo".
  const Played played = play(400, [](int level, int) { return 10.0 + 10.0 * level; });
  EXPECT_EQ(played.levels.back(), 0);
  std::vector<int> seen = played.levels;
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_THAT(seen, ElementsAreArray({2, 1, 0}));
  // A second of 30 ms frames is 34 of them, after the 3 not counted: about a second and a half.
  EXPECT_GE(framesAt(played.levels, 2), 34);
  EXPECT_LE(framesAt(played.levels, 2), 40);
  EXPECT_THAT(played.notes, HasSubstr("rodovia play: frames take 30.0 ms at \"Médio\", more "
                                      "than the 16.7 ms a frame has: \"Baixo\" from now on"));
  EXPECT_THAT(played.notes, HasSubstr("at \"Baixo\""));
  EXPECT_EQ(std::count(played.notes.begin(), played.notes.end(), '\n'), 2);
}

TEST(QualityStepDown, TheLowestLevelIsKeptHoweverSlow) {
  const Played played = play(600, [](int, int) { return 40.0; });
  EXPECT_EQ(played.levels.back(), 0);
  EXPECT_EQ(std::count(played.notes.begin(), played.notes.end(), '\n'), 2);
}

TEST(QualityStepDown, TheFirstFramesOfALevelAreNotCounted) {
  // A slow start (programs compiled, maps made) and then quick frames.
  const Played played = play(300, [](int, int frame) { return frame < 3 ? 500.0 : 12.0; });
  EXPECT_EQ(framesAt(played.levels, 2), 300);
  EXPECT_EQ(played.notes, "");
}

TEST(QualityStepDown, ALevelThePlayerChoosesStands) {
  // Slow everywhere, but the player picks "Muito alto" in the settings after half a second.
  const Played played = play(
      400, [](int, int) { return 30.0; },
      [](int frame, Runtime& runtime) {
        if (frame == 15) runtime.setQualityLevel(4);
      });
  EXPECT_EQ(played.levels.back(), 4);
  EXPECT_EQ(played.notes, "");
}

}  // namespace
}  // namespace rodovia::frontend
