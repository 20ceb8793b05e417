// Transforms: the scene's Euler convention, world positions through rotated parents, and the
// normalised interpolation that swings things toward a target.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "host/Rotation.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Rotation, EulerAnglesTurnAboutZThenXThenY) {
  // R = Ry(90) * Rx(90) * Rz(90) applied to +X: Rz takes it to +Y, Rx to +Z, Ry to +X.
  expectNear(rotationFromEulerDegrees({90, 90, 90}) * glm::vec3(1, 0, 0), {1, 0, 0});
  // +Z: Rz leaves it, Rx(90) takes it to -Y, Ry leaves it.
  expectNear(rotationFromEulerDegrees({90, 90, 90}) * glm::vec3(0, 0, 1), {0, -1, 0});
  expectNear(rotationFromEulerDegrees({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(Rotation, NlerpTakesTheShortArcClampsItsFactorAndStaysUnit) {
  const glm::quat from = rotationFromEulerDegrees({0, 0, 0});
  const glm::quat to = rotationFromEulerDegrees({0, 0, 90});
  // q and -q are the same rotation: either way the step is the same and nothing jumps.
  for (const glm::quat target : {to, -to}) {
    const glm::quat half = nlerp(from, target, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    EXPECT_NEAR(angleBetweenDegrees(half, rotationFromEulerDegrees({0, 0, 45})), 0.0f, 0.01f);
  }
  EXPECT_NEAR(angleBetweenDegrees(nlerp(from, to, 3.0f), to), 0.0f, 0.01f);
  EXPECT_NEAR(angleBetweenDegrees(nlerp(from, to, -1.0f), from), 0.0f, 0.01f);
  EXPECT_NEAR(angleBetweenDegrees(nlerp(from, to, 0.0f), from), 0.0f, 0.01f);
}

TEST(Transform, ChildrenFollowTheirParentsPositionAndRotation) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "Lift", "position": [10, 0, 0], "rotation": [0, 90, 0],
    "children": [{"name": "Cabin", "position": [0, 0, 2],
      "children": [{"name": "Button", "position": [1, 1, 0]}]}]}]})");
  // The lift faces +X, so its local +Z points along world +X.
  expectNear(world.object("Lift/Cabin").position(), {12, 0, 0});
  expectNear(world.object("Lift/Cabin/Button").position(), {12, 1, -1});

  world.object("Lift").setPosition({10, 5, 0});
  expectNear(world.object("Lift/Cabin/Button").position(), {12, 6, -1});
  world.object("Lift").setLocalRotation(rotationFromEulerDegrees({0, 0, 0}));
  expectNear(world.object("Lift/Cabin").position(), {10, 5, 2});
  expectNear(world.object("Lift/Cabin/Button").position(), {11, 6, 2});

  // Setting a child's world position keeps it there, whatever its parents' rotation.
  world.object("Lift").setLocalRotation(rotationFromEulerDegrees({0, 45, 30}));
  world.object("Lift/Cabin/Button").setPosition({0, 0, 0});
  expectNear(world.object("Lift/Cabin/Button").position(), {0, 0, 0});
  world.object("Lift/Cabin").rotate({0, 0, 0});
  expectNear(world.object("Lift/Cabin/Button").position(), {0, 0, 0});
}

TEST(Transform, RotateTurnsAboutTheObjectsOwnAxes) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "Prop", "rotation": [0, 90, 0]}]})");
  world.object("Prop").rotate({90, 0, 0});
  // Own X after a quarter turn about Y is world -Z; turning about it takes own +Z (world +X)
  // to world -Y.
  expectNear(world.object("Prop").localRotation() * glm::vec3(0, 0, 1), {0, -1, 0});
}

}  // namespace
}  // namespace rodovia::test
