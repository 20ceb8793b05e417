// The camera's followers: critically damped (no overshoot), alike at any frame rate, and the
// shorter way round for angles.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/CameraMotion.h"

namespace rodovia::camera {
namespace {

// Where a follower of `smooth` seconds stands after `seconds` chasing a goal of 1 from 0, at
// `fps` frames a second; and whether it ever went past the goal or back.
struct Chase {
  float at;
  bool overshot;
  bool wentBack;
};
Chase chase(float smooth, float seconds, int fps) {
  Follower f;
  Chase out{0.0f, false, false};
  const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
  for (int i = 0; i < frames; ++i) {
    const float before = f.value;
    f.follow(1.0f, smooth, 1.0f / static_cast<float>(fps));
    out.overshot |= f.value > 1.0f + 1e-6f;
    out.wentBack |= f.value < before - 1e-6f;
  }
  out.at = f.value;
  return out;
}

TEST(CameraFollower, ClosesMostOfAGapInItsTimeWithoutOvershootAtAnyFrameRate) {
  for (const int fps : {20, 45, 60, 144}) {
    SCOPED_TRACE(fps);
    const Chase third = chase(0.3f, 0.3f, fps);
    const Chase later = chase(0.3f, 1.5f, fps);
    EXPECT_NEAR(third.at, 0.594f, 0.03f) << "1 - 3/e^2, a critically damped spring's";
    EXPECT_GT(later.at, 0.99f);
    EXPECT_FALSE(later.overshot);
    EXPECT_FALSE(later.wentBack);
  }
  Follower f;
  f.follow(5.0f, 0.3f, 0.0f);
  EXPECT_EQ(f.value, 0.0f) << "no time, no move";
}

TEST(CameraFollower, AnAngleGoesTheShorterWayRound) {
  AngleFollower a;
  a.reset(3.0f);  // just short of half a turn
  a.follow(-3.0f, 0.3f, 0.05f);
  EXPECT_GT(a.value(), 3.0f) << "on through pi rather than back through 0";
}

TEST(CameraLook, LooksAlongTheWayGivenWithALevelRight) {
  for (const glm::vec3 way : {glm::vec3(0, 0, 1), glm::vec3(1, -1, 0), glm::vec3(-2, 0.5f, -3)}) {
    const glm::quat q = lookAlong(way);
    EXPECT_LT(glm::distance(q * glm::vec3(0, 0, 1), glm::normalize(way)), 1e-5f);
    EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);
    EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f) << "the right way up";
  }
}

}  // namespace
}  // namespace rodovia::camera
