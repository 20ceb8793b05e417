// What a frame draws of the bodies that the physics moves: the car and the character, with
// everything they carry, at their poses between the last two physics steps, so that the car
// moves evenly from frame to frame at any frame rate; placed by hand, at its new place at once.

#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "frontend/SceneScan.h"
#include "host/Rotation.h"
#include "physics/ScenePhysics.h"
#include "support/TestWorld.h"

namespace rodovia::frontend {
namespace {

// Every renderer has a material of its own red, so that its instance can be found in the draw
// list; the wheels steer and roll, the cabin carries a mirror, the character a hat.
constexpr const char* kScene = R"({"scene": "Test",
  "materials": {"Chassis": {"color": [0.1, 0, 0, 1]}, "Wheel": {"color": [0.2, 0, 0, 1]},
                "Cabin": {"color": [0.3, 0, 0, 1]}, "Mirror": {"color": [0.4, 0, 0, 1]},
                "Walker": {"color": [0.5, 0, 0, 1]}, "Hat": {"color": [0.6, 0, 0, 1]},
                "Post": {"color": [0.7, 0, 0, 1]}},
  "objects": [
    {"name": "Ground", "components": [{"type": "Collider", "fields": {"shape": "plane"}}]},
    {"name": "Post", "position": [5, 1, 5], "components": [
        {"type": "Renderer", "fields": {"material": "Post"}}]},
    {"name": "Car", "position": [0, 0.8, 0], "components": [
        {"type": "Renderer", "fields": {"size": [1.6, 0.8, 3.6], "material": "Chassis"}},
        {"type": "VehicleController"}, {"type": "Body"}],
      "children": [
        {"name": "WheelFL", "position": [0.8, -0.3, 1.3], "rotation": [0, 0, 90], "components": [
            {"type": "Renderer", "fields": {"mesh": "cylinder", "material": "Wheel"}}]},
        {"name": "WheelFR", "position": [-0.8, -0.3, 1.3], "rotation": [0, 0, 90]},
        {"name": "WheelRL", "position": [0.8, -0.3, -1.3], "rotation": [0, 0, 90]},
        {"name": "WheelRR", "position": [-0.8, -0.3, -1.3], "rotation": [0, 0, 90]},
        {"name": "Cabin", "position": [0, 0.7, -0.3], "rotation": [0, 20, 0], "components": [
            {"type": "Renderer", "fields": {"mesh": "sphere", "material": "Cabin"}}],
          "children": [
            {"name": "Mirror", "position": [0.7, 0.2, 0.9], "components": [
                {"type": "Renderer", "fields": {"mesh": "sphere", "material": "Mirror"}}]}]}]},
    {"name": "Walker", "position": [8, 0, -6], "components": [
        {"type": "CharacterMotor"}, {"type": "Body"},
        {"type": "Renderer", "fields": {"material": "Walker"}}],
      "children": [
        {"name": "Hat", "position": [0, 1.9, 0.1], "components": [
            {"type": "Renderer", "fields": {"mesh": "sphere", "material": "Hat"}}]}]}
  ]})";

struct Drawn {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The instance drawn in the red of `red`; a test failure when there is not exactly one.
Drawn drawnIn(const SceneContents& contents, float red) {
  Drawn found;
  int count = 0;
  for (const render::Batch& batch : contents.draws.batches())
    for (const render::Instance& i : batch.instances)
      if (i.color[0] == red) {
        found = {{i.position[0], i.position[1], i.position[2]},
                 {i.rotation[3], i.rotation[0], i.rotation[1], i.rotation[2]}};
        ++count;
      }
  EXPECT_EQ(count, 1) << "instances in red " << red;
  return found;
}

class Driven {
 public:
  explicit Driven(float frameSeconds) : scan(world.registry) {
    auto bridge = std::make_unique<physics::ScenePhysics>();
    physics = bridge.get();
    world.runtime.setSimulation(std::move(bridge));
    world.load(kScene);
    world.runtime.setFrameTime(frameSeconds);
  }
  // The frame and what it draws, with the bodies where the physics draws them or, without it,
  // where the scene holds them.
  void frame() {
    world.frames();
    scan.scan(world.scene(), drawn, physics);
    scan.scan(world.scene(), stepped);
  }

  test::TestWorld world;
  physics::ScenePhysics* physics = nullptr;  // owned by the runtime
  SceneScan scan;
  SceneContents drawn;
  SceneContents stepped;
};

TEST(DrawnPoses, TheDrivenCarIsDrawnMovingEvenlyAtFrameRatesThatAreNotWholeSteps) {
  for (const float fps : {45.0f, 120.0f}) {
    SCOPED_TRACE(std::to_string(fps) + " frames a second");
    const float dt = 1.0f / fps;
    Driven d(dt);
    d.world.runtime.setControls({1, 0, false, {0, 0}});
    for (int i = 0; i < static_cast<int>(4 * fps); ++i) d.frame();
    const SceneObject car = d.world.object("Car");
    ASSERT_GT(d.physics->speed(car).value_or(0), 8.0f) << "under way";
    int drawnWithin = 0;
    int steppedWithin = 0;
    const int frames = 60;
    for (int i = 0; i < frames; ++i) {
      const glm::vec3 drawnBefore = drawnIn(d.drawn, 0.1f).position;
      const glm::vec3 steppedBefore = drawnIn(d.stepped, 0.1f).position;
      const float speedBefore = *d.physics->speed(car);
      d.frame();
      const float expected = 0.5f * (speedBefore + *d.physics->speed(car)) * dt;
      const float drawn = glm::distance(drawnIn(d.drawn, 0.1f).position, drawnBefore);
      const float stepped = glm::distance(drawnIn(d.stepped, 0.1f).position, steppedBefore);
      EXPECT_NEAR(drawn, expected, 0.05f * expected) << "frame " << i;
      drawnWithin += std::abs(drawn - expected) <= 0.05f * expected ? 1 : 0;
      steppedWithin += std::abs(stepped - expected) <= 0.05f * expected ? 1 : 0;
    }
    EXPECT_EQ(drawnWithin, frames);
    EXPECT_LT(steppedWithin, frames / 4) << "at the stepped poses it judders";
  }
}

// Each carried renderer is drawn where it stands relative to its body in the scene, composed
// onto the body's drawn pose.
void expectCarried(const SceneContents& drawn, const SceneContents& stepped, float bodyRed,
                   float red) {
  const Drawn bodyDrawn = drawnIn(drawn, bodyRed);
  const Drawn bodyStepped = drawnIn(stepped, bodyRed);
  const Drawn itStepped = drawnIn(stepped, red);
  const glm::quat back = glm::inverse(bodyStepped.rotation);
  const glm::vec3 wanted =
      bodyDrawn.position +
      bodyDrawn.rotation * (back * (itStepped.position - bodyStepped.position));
  const Drawn it = drawnIn(drawn, red);
  EXPECT_LT(glm::distance(it.position, wanted), 1e-4f) << "red " << red;
  EXPECT_LT(angleBetweenDegrees(it.rotation, bodyDrawn.rotation * back * itStepped.rotation), 0.01f)
      << "red " << red;
  EXPECT_GT(glm::distance(it.position, itStepped.position), 0.01f)
      << "red " << red << ": carried along, not left at its stepped place";
}

TEST(DrawnPoses, WhatABodyCarriesIsDrawnRigidlyWithIt) {
  Driven d(1.0f / 45.0f);
  // Turning, so that the drawn rotations differ from the stepped ones too.
  d.world.runtime.setControls({1, 0.6f, false, {1, 0.5f}});
  for (int i = 0; i < 100; ++i) d.frame();
  // A frame part way between two steps (two frames in three at 45 a second).
  for (int i = 0; i < 3 && d.physics->world().leftover() < 1e-3; ++i) d.frame();
  ASSERT_GT(d.physics->world().leftover(), 1e-3);
  EXPECT_GT(angleBetweenDegrees(drawnIn(d.drawn, 0.1f).rotation, drawnIn(d.stepped, 0.1f).rotation),
            0.05f);
  for (const float carried : {0.2f, 0.3f, 0.4f}) expectCarried(d.drawn, d.stepped, 0.1f, carried);
  expectCarried(d.drawn, d.stepped, 0.5f, 0.6f);
  EXPECT_EQ(drawnIn(d.drawn, 0.7f).position, glm::vec3(5, 1, 5)) << "the post stands still";
}

TEST(DrawnPoses, ACarPlacedByHandIsDrawnThereAtOnceWithItsWheels) {
  Driven d(1.0f / 45.0f);
  d.world.runtime.setControls({1, 0, false, {0, 0}});
  for (int i = 0; i < 100; ++i) d.frame();
  const SceneObject car = d.world.object("Car");
  d.world.runtime.setControls({});
  d.world.runtime.place(car, {-30, 0.8f, 40});
  d.scan.scan(d.world.scene(), d.drawn, d.physics);
  EXPECT_LT(glm::distance(drawnIn(d.drawn, 0.1f).position, glm::vec3(-30, 0.8f, 40)), 1e-4f);
  EXPECT_LT(glm::distance(drawnIn(d.drawn, 0.2f).position, glm::vec3(-30 + 0.8f, 0.5f, 41.3f)),
            0.15f)
      << "its wheel goes with it";
}

}  // namespace
}  // namespace rodovia::frontend
