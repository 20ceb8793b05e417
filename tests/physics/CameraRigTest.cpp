// The view a player sees through, with the real physics: the walking camera orbits the
// character without turning with it and is pulled in (and up) by walls, the chase camera swings
// behind the driven car on a spring, pulls back with speed and keeps clear too.

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/CameraRig.h"
#include "physics/SceneWorld.h"

namespace rodovia::physics::test {
namespace {

// The walking character at (x, z) carrying its camera 3 m up and 5 m behind, pitched down 10
// degrees, as City's is.
std::string walkerWithCamera(float x, float z) {
  std::string w = walker(x, z);
  w.pop_back();  // the closing brace: the camera goes in as a child
  return w + R"(, "children": [{"name": "Camera", "position": [0, 3, -5], "rotation": [10, 0, 0],
      "components": [{"type": "Camera"}]}]})";
}

// A wall across the world at z = `z`, 0.5 m thick, as tall as a house.
std::string wallAcross(float z) {
  return R"({"name": "Wall", "position": [0, 4, )" + std::to_string(z) +
         R"(], "components": [{"type": "Collider", "fields": {"shape": "box",
         "size": [40, 8, 0.5]}}]})";
}

struct Rig {
  explicit Rig(const std::string& objects) { s.load(onGround(objects)); }
  const CameraRig& rig() { return s.world.runtime.cameraRig(); }
  CameraRig& turnable() { return s.world.runtime.cameraRig(); }
  glm::vec3 eye() { return rig().eye().position; }
  glm::vec3 forward() { return rig().eye().rotation * glm::vec3(0, 0, 1); }
  std::string clearance() { return rig().clearanceProblem(s.physics); }
  SceneWorld s;
};

TEST(WalkingCamera, StartsWhereTheSceneHungItAndLooksAtTheCharactersShoulders) {
  Rig r(walkerWithCamera(0, 0));
  ASSERT_EQ(r.rig().mode(), CameraRig::Mode::Walking);
  const glm::vec3 shoulders{0, 1.8f * 0.85f, 0};
  EXPECT_LT(glm::distance(r.eye(), glm::vec3(0, 3, -5)), 1e-3f) << "as far out and as high";
  EXPECT_GT(glm::dot(glm::normalize(shoulders - r.eye()), r.forward()), 0.9999f);
  EXPECT_NEAR((r.rig().eye().rotation * glm::vec3(-1, 0, 0)).y, 0.0f, 1e-5f) << "level right";
  EXPECT_EQ(r.clearance(), "");
}

TEST(WalkingCamera, FollowsTheCharacterButNeverTurnsWithIt) {
  Rig r(walkerWithCamera(0, 0));
  const glm::vec3 offset = r.eye() - r.s.at("Walker");
  const glm::vec3 forward = r.forward();
  for (const glm::vec2 way : {glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(-1, 0)}) {
    SCOPED_TRACE(way.x + 2 * way.y);
    r.s.walk(way.x, way.y, 1);
    const glm::vec3 facing = r.s.world.object("Walker").worldRotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(glm::dot(facing, glm::vec3(way.x, 0, way.y)), 0.999f) << "it turned to walk";
    // The eye follows the character where it is drawn, between its last two physics steps.
    const glm::vec3 drawn = r.s.physics->drawnPose(r.s.world.object("Walker")).value().position;
    EXPECT_LT(glm::distance(r.eye() - drawn, offset), 1e-3f);
    EXPECT_GT(glm::distance(drawn, r.s.at("Walker")), 0.01f) << "a step behind as it walks";
    EXPECT_GT(glm::dot(r.forward(), forward), 0.99999f);
  }
}

TEST(WalkingCamera, TheCharacterTurnsToWhereItWalksAtTwoTurnsASecond) {
  Rig r(walkerWithCamera(0, 0));
  r.s.walk(0, -1, 1.0f / 60.0f);  // one frame towards the camera: a half turn to make
  const glm::vec3 facing = r.s.world.object("Walker").worldRotation() * glm::vec3(0, 0, 1);
  const float turned = glm::degrees(std::acos(std::clamp(facing.z, -1.0f, 1.0f)));
  EXPECT_NEAR(turned, 720.0f / 60.0f, 0.1f);
  r.s.walk(0, -1, 0.25f);  // 180 degrees at 720 a second
  const glm::vec3 after = r.s.world.object("Walker").worldRotation() * glm::vec3(0, 0, 1);
  EXPECT_LT(after.z, -0.999f);
}

TEST(WalkingCamera, OrbitsAsThePlayerTurnsItWithinItsLimits) {
  Rig r(walkerWithCamera(0, 0));
  r.turnable().orbit(90, 0);  // the view to the right: from +Z to -X; the eye to +X
  r.s.run(1.0f / 60.0f);
  EXPECT_LT(r.forward().x, -0.9f * std::cos(r.rig().elevation()));
  EXPECT_GT(r.eye().x, 4.5f);
  EXPECT_NEAR(r.eye().z, 0.0f, 1e-3f);
  const float distance = glm::distance(r.eye(), glm::vec3(0, 1.53f, 0));

  r.turnable().orbit(0, -1000);  // down as far as it goes: the eye up to its highest
  EXPECT_NEAR(glm::degrees(r.rig().elevation()), CameraRig::kHighestDegrees, 1e-3f);
  r.turnable().orbit(0, 1000);
  EXPECT_NEAR(glm::degrees(r.rig().elevation()), CameraRig::kLowestDegrees, 1e-3f);
  r.s.run(1.0f / 60.0f);
  EXPECT_NEAR(glm::distance(r.eye(), glm::vec3(0, 1.53f, 0)), distance, 1e-2f) << "same boom";
  EXPECT_GT(r.eye().y, 0.3f) << "not under the ground";
}

TEST(WalkingCamera, AWallBehindPullsTheEyeInAndItEasesBackOutOnceClear) {
  Rig r(walkerWithCamera(0, 0) + ", " + wallAcross(-3));
  // Where the boom would put it: inside the wall, as the test can see.
  EXPECT_TRUE(r.s.physics->sphereTouches({0, 3, -3}, 0.2f, {}));
  EXPECT_GT(r.eye().z, -3 + 0.25f + CameraRig::kEyeRadius) << "in front of the wall";
  EXPECT_EQ(r.clearance(), "");

  r.s.world.object("Wall").setActive(false);  // the way clears at once
  r.s.run(1.0f / 60.0f);
  const float justClear = r.s.at("Walker").z - r.eye().z;
  EXPECT_LT(justClear, 4.0f) << "it eases out rather than jumps";
  r.s.run(2);
  EXPECT_NEAR(r.s.at("Walker").z - r.eye().z, 5.0f, 0.02f);
  EXPECT_EQ(r.clearance(), "");
}

TEST(WalkingCamera, BackedAgainstAWallItRisesOverTheCharacterRatherThanHideIt) {
  Rig r(walkerWithCamera(0, 0) + ", " + wallAcross(-3));
  r.s.walk(0, -1, 2);  // backwards into the wall, towards the camera
  ASSERT_LT(r.s.at("Walker").z, -2.3f) << "against the wall";
  r.s.run(0.5f);
  const glm::vec3 shoulders = r.s.at("Walker") + glm::vec3(0, 1.53f, 0);
  EXPECT_GE(glm::distance(r.eye(), shoulders), 0.85f) << "not inside the head";
  EXPECT_GT(r.eye().y, shoulders.y + 0.6f) << "above, looking down on the character";
  EXPECT_EQ(r.clearance(), "");
}

TEST(ChaseCamera, SitsBehindAndAboveTheDrivenCarWithALevelHorizon) {
  Rig r(walkerWithCamera(0, 0) + ", " + car("Car", 10, 0));
  ASSERT_EQ(r.rig().mode(), CameraRig::Mode::Chase);
  const glm::vec3 offset = r.eye() - r.s.at("Car");
  EXPECT_LT(offset.z, -5.5f);
  EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
  EXPECT_GT(offset.y, 1.5f);
  EXPECT_GT(r.forward().z, 0.9f);
  EXPECT_LT(r.forward().y, 0.0f) << "looking down at the car";
  EXPECT_NEAR((r.rig().eye().rotation * glm::vec3(-1, 0, 0)).y, 0.0f, 1e-5f);
  EXPECT_EQ(r.clearance(), "");
}

TEST(ChaseCamera, SwingsBehindATurnedCarOnASpringAndPullsBackWithSpeed) {
  Rig r(car("Car", 0, 0));
  const float restDistance = glm::distance(r.eye(), r.s.at("Car"));
  r.s.world.object("Car").setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  r.s.run(1.0f / 60.0f);
  const glm::vec3 back = glm::normalize(r.s.at("Car") - r.eye());
  EXPECT_GT(back.z, 0.9f) << "one frame on it still looks along +Z";
  r.s.run(1.0f);
  const glm::vec3 behind = glm::normalize(r.s.at("Car") - r.eye());
  EXPECT_GT(behind.x, 0.9f) << "a second on it is behind the car's new heading, +X";

  r.s.drive(1, 0, 6);
  r.s.world.runtime.setControls({1, 0, false, {0, 0}});
  r.s.run(1);
  EXPECT_GT(r.s.speed("Car"), 15.0f);
  EXPECT_GT(glm::distance(r.eye(), r.s.at("Car")), restDistance + 0.5f);
  EXPECT_GT(r.rig().eye().fovScale, 1.03f);
  // At a steady speed the eye keeps its distance: it follows the car, not a point left behind.
  const float before = glm::distance(r.eye(), r.s.at("Car"));
  r.s.run(0.5f);
  EXPECT_NEAR(glm::distance(r.eye(), r.s.at("Car")), before, 0.3f);
}

TEST(ChaseCamera, InReverseItStaysBehindTheNose) {
  Rig r(car("Car", 0, 0));
  r.s.world.runtime.setControls({-1, 0, false, {0, 0}});
  r.s.run(3);
  ASSERT_LT(r.s.at("Car").z, -2.0f) << "it reversed";
  EXPECT_LT(r.eye().z, r.s.at("Car").z - 4.0f);
}

TEST(ChaseCamera, AWallBehindTheCarPullsTheEyeIn) {
  Rig r(car("Car", 0, 0) + ", " + wallAcross(-4));
  EXPECT_GT(r.eye().z, -4 + 0.25f + CameraRig::kEyeRadius);
  EXPECT_EQ(r.clearance(), "");
}

}  // namespace
}  // namespace rodovia::physics::test
