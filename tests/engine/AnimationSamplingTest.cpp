// The arithmetic of animation: where a track puts things at a time (held before its first key
// and after its last, linear or eased between), a clip's own time (held at its end or round
// again), how far a transition has blended, and the clip time nearest a pose.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/AnimationSampling.h"
#include "host/Rotation.h"

namespace rodovia::test {
namespace {

AnimationTrack track(const char* interpolation, const char* property = "position") {
  AnimationTrack t;
  t.path = "Cabin";
  t.property = property;
  t.interpolation = interpolation;
  t.keys = {{0.0f, {0, 0, 0}}, {2.0f, {0, 6, 0}}, {3.0f, {4, 6, 0}}};
  return t;
}

TEST(AnimationSampling, ATrackHoldsItsEndsAndGoesBetweenKeysAsItsInterpolationSays) {
  struct Case {
    const char* interpolation;
    float time;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {"linear", -1.0f, {0, 0, 0}},   // before the first key: the first value
      {"linear", 0.0f, {0, 0, 0}},    //
      {"linear", 0.5f, {0, 1.5, 0}},  // a quarter of the way to the second key
      {"linear", 1.0f, {0, 3, 0}},    //
      {"linear", 2.0f, {0, 6, 0}},    // on a key
      {"linear", 2.25f, {1, 6, 0}},   // into the second span
      {"linear", 3.0f, {4, 6, 0}},    //
      {"linear", 9.0f, {4, 6, 0}},    // after the last key: the last value
      // Eased: slower than linear near a key, the same half way, faster in the middle.
      {"smooth", 0.5f, {0, 6 * 0.15625f, 0}},  // share 0.25 -> 0.25² (3 - 0.5) = 0.15625
      {"smooth", 1.0f, {0, 3, 0}},
      {"smooth", 1.5f, {0, 6 * 0.84375f, 0}},
      {"smooth", 2.5f, {2, 6, 0}},
      {"smooth", 4.0f, {4, 6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.interpolation) + " at " + std::to_string(c.time));
    const glm::vec3 at = samplePosition(track(c.interpolation), c.time);
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(at.z, c.expected.z, 1e-5f);
  }
}

TEST(AnimationSampling, ARotationTrackTurnsAlongTheShorterArcBetweenEulerKeys) {
  AnimationTrack t = track("linear", "rotation");
  t.keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}, {2.0f, {0, 90, -60}}};
  struct Case {
    float time;
    glm::vec3 euler;
  };
  const Case cases[] = {
      {0.0f, {0, 0, 0}},    {0.5f, {0, 45, 0}},   {1.0f, {0, 90, 0}},
      {1.5f, {0, 90, -30}}, {5.0f, {0, 90, -60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(angleBetweenDegrees(sampleRotation(t, c.time), rotationFromEulerDegrees(c.euler)),
                0.0f, 0.05f);
  }
  // 350 degrees from 0 is 10 the other way round: half way is -5, not 175.
  t.keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 350, 0}}};
  EXPECT_NEAR(angleBetweenDegrees(sampleRotation(t, 0.5f), rotationFromEulerDegrees({0, -5, 0})),
              0.0f, 0.05f);
}

TEST(AnimationSampling, AClipHoldsItsLastPoseOrStartsAgainWhenItLoops) {
  AnimationClip once;
  once.length = 4.0f;
  AnimationClip looping = once;
  looping.loop = true;
  struct Case {
    float elapsed;
    float once;
    float looping;
  };
  const Case cases[] = {
      {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.5f, 1.5f, 1.5f},
      {4.0f, 4.0f, 0.0f},  {5.0f, 4.0f, 1.0f}, {9.5f, 4.0f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    EXPECT_FLOAT_EQ(clipTime(once, c.elapsed), c.once);
    EXPECT_FLOAT_EQ(clipTime(looping, c.elapsed), c.looping);
  }
}

TEST(AnimationSampling, ATransitionBlendsInEvenlyOverItsTime) {
  struct Case {
    float elapsed;
    float transition;
    float weight;
  };
  const Case cases[] = {
      {0.0f, 0.5f, 0.0f}, {0.125f, 0.5f, 0.25f}, {0.25f, 0.5f, 0.5f},
      {0.5f, 0.5f, 1.0f}, {3.0f, 0.5f, 1.0f},    {0.0f, 0.0f, 1.0f},  // none: at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.elapsed) + " of " + std::to_string(c.transition));
    EXPECT_FLOAT_EQ(blendWeight(c.elapsed, c.transition), c.weight);
  }
}

TEST(AnimationSampling, TheNearestTimeIsWhereTheClipPassesClosestToAPose) {
  AnimationClip up;
  up.length = 4.0f;
  AnimationTrack rise = track("smooth");
  rise.keys = {{0.0f, {0, 0, 0}}, {4.0f, {0, 6, 0}}};
  up.tracks = {rise};
  struct Case {
    float height;
    float time;
  };
  const Case cases[] = {
      {0.0f, 0.0f},  {3.0f, 2.0f}, {6.0f, 4.0f},
      {-2.0f, 0.0f}, {9.0f, 4.0f}, {6 * 0.15625f, 1.0f},  // eased: a quarter of the way in time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const float t = nearestTime(up, [&](const AnimationTrack& tr, float time) {
      return std::fabs(samplePosition(tr, time).y - c.height);
    });
    EXPECT_NEAR(t, c.time, 1e-3f);
  }
}

}  // namespace
}  // namespace rodovia::test
