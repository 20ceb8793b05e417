// Where a place's label goes on the screen: the point above the place seen through the view,
// in window pixels; nowhere while it is behind the camera, off the screen or out of range; full
// size near, smaller far off, fading over the last part of its range.

#include <cmath>
#include <optional>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "frontend/SignPlacement.h"

namespace rodovia::frontend {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// An eye 2 m up at the origin, turned `yawDegrees` about +Y from looking along +Z.
render::View eye(float yawDegrees = 0.0f) {
  render::View view;
  view.pose.position = {0.0f, 2.0f, 0.0f};
  view.pose.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return view;
}

TEST(SignPlacement, APointInViewLandsWhereThePerspectiveOfTheLensPutsIt) {
  const float tanHalf = std::tan(glm::radians(30.0f));  // the 60-degree lens
  const float aspect = static_cast<float>(kWidth) / kHeight;
  struct Case {
    const char* what;
    float yaw;
    glm::vec3 anchor;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {"straight ahead: the middle", 0, {0, 2, 10}, {640, 360}},
      // The world's right, looking along +Z, is -X.
      {"5 m to the right at 10 m", 0, {-5, 2, 10}, {640 + 640 * 0.5f / (tanHalf * aspect), 360}},
      {"15 degrees up",
       0,
       {0, 2 + 10 * std::tan(glm::radians(15.0f)), 10},
       {640, 360 - 360 * std::tan(glm::radians(15.0f)) / tanHalf}},
      {"turned to look along +X", 90, {10, 2, 0}, {640, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto spot = placeSign(eye(c.yaw), kWidth, kHeight, c.anchor, 120.0f);
    ASSERT_TRUE(spot.has_value());
    EXPECT_NEAR(spot->at.x, c.expected.x, 0.5f);
    EXPECT_NEAR(spot->at.y, c.expected.y, 0.5f);
    EXPECT_NEAR(spot->distance, glm::length(c.anchor - glm::vec3(0, 2, 0)), 1e-3f);
  }
}

TEST(SignPlacement, ASignBehindTheCameraOffTheScreenOrOutOfRangeIsNotShown) {
  struct Case {
    const char* what;
    float yaw;
    glm::vec3 anchor;
    float range;
  };
  const Case cases[] = {
      {"behind", 0, {0, 2, -10}, 120},
      {"nearer than the near plane", 0, {0, 2, 0.05f}, 120},
      {"beside the eye, level with it", 0, {10, 2, 0}, 120},
      {"ahead, but past the screen's left edge", 0, {20, 2, 10}, 120},
      {"ahead, but above the screen's top", 0, {0, 20, 10}, 120},
      {"turned away from it", 180, {0, 2, 10}, 120},
      {"beyond its range", 0, {0, 2, 130}, 120},
      {"beyond a short range", 0, {0, 2, 30}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(placeSign(eye(c.yaw), kWidth, kHeight, c.anchor, c.range).has_value());
  }
  EXPECT_FALSE(placeSign(eye(), 0, 0, {0, 2, 10}, 120).has_value()) << "no window, no spot";
}

TEST(SignPlacement, FarLabelsAreSmallerAndFadeOutOverTheEndOfTheirRange) {
  struct Case {
    float distance;
    float size;
    float opacity;
  };
  // Range 120: fading over its last 24 m.
  const Case cases[] = {
      {10, 1.0f, 1.0f},           {20, 1.0f, 1.0f},          {40, std::sqrt(0.5f), 1.0f},
      {80, kFarthestSize, 1.0f},  {96, kFarthestSize, 1.0f}, {108, kFarthestSize, 0.5f},
      {120, kFarthestSize, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const auto spot = placeSign(eye(), kWidth, kHeight, {0, 2, c.distance}, 120.0f);
    ASSERT_TRUE(spot.has_value());
    EXPECT_NEAR(spot->size, c.size, 1e-4f);
    EXPECT_NEAR(spot->opacity, c.opacity, 1e-4f);
  }
}

}  // namespace
}  // namespace rodovia::frontend
