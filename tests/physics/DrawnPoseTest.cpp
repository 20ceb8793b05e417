// Where bodies are drawn between physics steps: a car at speed moves evenly from frame to frame
// whatever the frame rate (its stepped pose does not), what is placed by hand or put back is
// drawn where it now stands, and the poses the game reads stay the stepped ones.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "host/Rotation.h"
#include "physics/SceneWorld.h"
#include "physics/Track.h"

namespace rodovia::physics::test {
namespace {

struct Displacements {
  int frames = 0;
  int drawnWithin = 0;  // frames whose drawn displacement is within 5 % of speed x frame time
  int steppedWithin = 0;
  std::string worst;  // the drawn frame furthest off, for the failure message
};

// Frames of `frameSeconds` with the car at speed and the throttle held, speed x frame time
// against how far its drawn and its stepped poses moved each frame.
Displacements measure(float frameSeconds) {
  Track track;
  const VehicleId car = track.car();
  track.driveUpTo(car, 50);
  Displacements d;
  float worstOff = 0;
  for (int i = 0; i < 90; ++i) {
    const glm::vec3 drawnBefore = track.world.drawnPose(car).position;
    const glm::vec3 steppedBefore = track.world.pose(car).position;
    const float speedBefore = glm::length(track.world.velocity(car));
    track.world.step(frameSeconds);
    const float expected =
        0.5f * (speedBefore + glm::length(track.world.velocity(car))) * frameSeconds;
    const float drawn = glm::distance(track.world.drawnPose(car).position, drawnBefore);
    const float stepped = glm::distance(track.world.pose(car).position, steppedBefore);
    const float off = std::abs(drawn - expected) / expected;
    if (off > worstOff) {
      worstOff = off;
      d.worst = "frame " + std::to_string(i) + ": drawn " + std::to_string(drawn) + " m against " +
                std::to_string(expected) + " m";
    }
    ++d.frames;
    d.drawnWithin += off <= 0.05f ? 1 : 0;
    d.steppedWithin += std::abs(stepped - expected) <= 0.05f * expected ? 1 : 0;
  }
  return d;
}

TEST(DrawnPose, ACarAtSpeedIsDrawnMovingEvenlyAtFrameRatesThatAreNotWholeSteps) {
  for (const float fps : {45.0f, 120.0f}) {
    SCOPED_TRACE(std::to_string(fps) + " frames a second");
    const Displacements d = measure(1.0f / fps);
    EXPECT_EQ(d.drawnWithin, d.frames) << d.worst;
    // The fault this mends: whole steps make frames of one and two steps at 45 a second, and
    // of none and one at 120.
    EXPECT_LT(d.steppedWithin, d.frames / 4);
  }
}

TEST(DrawnPose, IsBetweenTheLastTwoStepsByTheTimeLeftOver) {
  Track track;
  const VehicleId car = track.car();
  track.driveUpTo(car, 40);
  const Pose before = track.world.pose(car);
  track.world.step(1.0f / 60.0f);
  const Pose last = track.world.pose(car);
  EXPECT_LT(track.world.leftover(), 1e-6);
  EXPECT_LT(glm::distance(track.world.drawnPose(car).position, before.position), 1e-4f)
      << "nothing left over: the step before the last";
  track.world.step(1.0f / 240.0f);
  EXPECT_NEAR(track.world.leftover(), 1.0 / 240.0, 1e-6);
  const Pose drawn = track.world.drawnPose(car);
  EXPECT_LT(glm::distance(drawn.position, glm::mix(before.position, last.position, 0.25f)), 1e-4f);
  EXPECT_LT(angleBetweenDegrees(drawn.rotation, nlerp(before.rotation, last.rotation, 0.25f)),
            0.01f);
}

TEST(DrawnPose, ABodyPlacedByHandIsDrawnAtItsNewPlaceAtOnce) {
  Track track;
  const VehicleId car = track.car();
  const CharacterId walker = track.world.addCharacter({}, {5, 0, 0});
  track.driveUpTo(car, 50);
  track.world.setWalk(walker, {0, 1});
  for (int i = 0; i < 31; ++i) track.world.step(1.0f / 45.0f);
  ASSERT_GT(track.world.leftover(), 1e-3) << "a frame part way between steps";

  const Pose there{{-30, kRideHeight, 40}, yawDeg(90)};
  track.world.setInput(car, {0, 0, true});
  track.world.place(car, there);
  track.world.place(walker, {20, 0, -20});
  EXPECT_LT(glm::distance(track.world.drawnPose(car).position, there.position), 1e-4f);
  EXPECT_LT(angleBetweenDegrees(track.world.drawnPose(car).rotation, there.rotation), 0.01f);
  EXPECT_LT(glm::distance(track.world.drawnPose(walker).position, glm::vec3(20, 0, -20)), 1e-4f);
  // It settles onto its springs where it was put; it never slides there from its old place.
  for (int i = 0; i < 20; ++i) {
    track.world.step(1.0f / 45.0f);
    const glm::vec3 drawn = track.world.drawnPose(car).position;
    ASSERT_LT(horizontalDistance(drawn, there.position), 0.02f) << i;
    ASSERT_NEAR(drawn.y, there.position.y, 0.15f) << i;
  }
}

TEST(DrawnPose, ACharacterPutBackAfterLeavingTheWorldIsDrawnWhereItStandsAgain) {
  PhysicsWorld world;
  world.addCollider({Shape::box, {10, 1, 10}}, {{0, -0.5f, 0}});  // ends at x = 5
  const CharacterId walker = world.addCharacter({}, {0, 0, 0});
  world.setWalk(walker, {1, 0});
  std::vector<Recovery> recoveries;
  for (int i = 0; i < 10 * 90 && recoveries.empty(); ++i) {
    world.step(1.0f / 90.0f);
    recoveries = world.takeRecoveries();
  }
  ASSERT_EQ(recoveries.size(), 1u);
  EXPECT_LT(glm::distance(world.drawnPose(walker).position, recoveries.front().putAt), 1e-4f)
      << "not drawn falling back up from below the floor";
}

// Through the runtime at 45 frames a second: the scene's objects, which the game reads, hold the
// stepped poses, and asking where bodies are drawn changes nothing of what happens.
TEST(DrawnPose, TheSceneKeepsTheSteppedPosesAndDrawingChangesNothing) {
  const std::string scene = onGround(car("Car", 0, 0) + ", " + walker(6, 0) +
                                     R"(, {"name": "Post", "position": [3, 0, 3]})");
  SceneWorld asked;
  SceneWorld untouched;
  for (SceneWorld* s : {&asked, &untouched}) {
    s->load(scene);
    s->world.runtime.setFrameTime(1.0f / 45.0f);
    s->world.runtime.setControls({1, 0.3f, false, {1, 1}});
  }
  int drawnElsewhere = 0;
  for (int i = 0; i < 120; ++i) {
    untouched.world.frames();
    asked.world.frames();
    for (const char* path : {"Car", "Walker"}) {
      const SceneObject object = asked.world.object(path);
      const std::optional<DrawnPose> drawn = asked.physics->drawnPose(object);
      ASSERT_TRUE(drawn.has_value()) << path;
      drawnElsewhere += drawn->position != object.position() ? 1 : 0;
      ASSERT_EQ(object.position(), untouched.at(path)) << path << " at frame " << i;
      ASSERT_EQ(object.worldRotation(), untouched.world.object(path).worldRotation()) << path;
    }
  }
  EXPECT_GT(drawnElsewhere, 120) << "the drawn poses are not the stepped ones";
  const VehicleId car{0, 0};  // the world's only vehicle
  EXPECT_EQ(asked.at("Car"), asked.physics->world().pose(car).position);

  EXPECT_FALSE(asked.physics->drawnPose(asked.world.object("Post")).has_value());
  EXPECT_FALSE(asked.physics->drawnPose(asked.world.object("Ground")).has_value());
  asked.world.object("Car").setActive(false);
  asked.world.frames();
  EXPECT_FALSE(asked.physics->drawnPose(asked.world.object("Car")).has_value())
      << "out of the world, it is drawn where its object is";
}

// Moved by a scenario's `move` or by game code, a car is drawn at its new place from the next
// picture on; a character keeps the rotation its scene gave it until it turns.
TEST(DrawnPose, ACarMovedInTheSceneIsDrawnThereAndACharacterKeepsItsSceneRotation) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0) + R"(, {"name": "Walker", "position": [6, 0, 0],
      "rotation": [0, 90, 0], "components": [{"type": "CharacterMotor"}, {"type": "Body"}]})"));
  s.world.runtime.setFrameTime(1.0f / 45.0f);
  s.world.runtime.setControls({1, 0, false, {0, 0}});
  s.run(2);
  const SceneObject carObject = s.world.object("Car");
  s.world.runtime.place(carObject, {20, kCarRest, 0});
  EXPECT_LT(glm::distance(s.physics->drawnPose(carObject)->position, glm::vec3(20, kCarRest, 0)),
            1e-4f);
  carObject.setPosition({-20, kCarRest, 0});
  s.world.frames();
  EXPECT_LT(glm::distance(s.physics->drawnPose(carObject)->position, glm::vec3(-20, kCarRest, 0)),
            0.02f);

  const SceneObject walkerObject = s.world.object("Walker");
  const glm::quat facing = walkerObject.worldRotation();
  EXPECT_LT(angleBetweenDegrees(s.physics->drawnPose(walkerObject)->rotation, facing), 0.01f);
}

}  // namespace
}  // namespace rodovia::physics::test
