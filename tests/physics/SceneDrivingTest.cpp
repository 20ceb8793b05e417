// Cars of a scene driven through the runtime: the controls reach the controlled car, its object
// follows the chassis, parked and hidden cars behave as the game needs, moves by hand take the
// body along, and a car that leaves the world comes back with an error line.

#include <cmath>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "host/Physics.h"
#include "host/VehicleController.h"
#include "physics/ObjectPose.h"
#include "physics/SceneWorld.h"

namespace rodovia::physics::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

float kmh(float metresPerSecond) {
  return metresPerSecond * 3.6f;
}

glm::vec3 forwardOf(SceneObject object) {
  return object.worldRotation() * glm::vec3(0, 0, 1);
}

TEST(SceneDriving, FullThrottleForFiveSecondsReachesAbout50KmhStraightAhead) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0)));
  s.run(0.5f);
  EXPECT_NEAR(s.at("Car").y, kCarRest, 0.05f) << "settled on its wheels";
  s.drive(1, 0, 5);
  EXPECT_NEAR(kmh(s.speed("Car")), 50, 10);
  EXPECT_GT(s.at("Car").z, 25);
  EXPECT_NEAR(s.at("Car").x, 0, 0.05f);
  EXPECT_GT(forwardOf(s.world.object("Car")).z, 0.999f) << "still facing +Z";
}

// Steer +1 turns towards the car's right, its -X; -1 to its left.
TEST(SceneDriving, SteeringTurnsTheCarToEachSide) {
  for (const float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    SceneWorld s;
    s.load(onGround(car("Car", 0, 0)));
    s.drive(0.5f, steer, 3);
    EXPECT_LT(s.at("Car").x * steer, -2) << "it went to that side";
    EXPECT_LT(forwardOf(s.world.object("Car")).x * steer, -0.3f) << "and faces that way";
  }
}

TEST(SceneDriving, ReleasedThrottleCoastsToRestAndStays) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0)));
  s.drive(1, 0, 4);
  const float moving = s.speed("Car");
  ASSERT_GT(moving, 8);
  s.run(1);
  EXPECT_LT(s.speed("Car"), moving) << "slowing";
  EXPECT_GT(s.speed("Car"), moving * 0.6f) << "coasting, not braking hard";
  s.run(12);
  EXPECT_LT(s.speed("Car"), 0.05f);
  const glm::vec3 stopped = s.at("Car");
  s.run(2);
  EXPECT_LT(glm::distance(s.at("Car"), stopped), 0.01f) << "no creeping";
}

TEST(SceneDriving, OpposingThrottleBrakesThenReverses) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0)));
  s.drive(1, 0, 3);
  const float ahead = s.at("Car").z;
  ASSERT_GT(ahead, 5);
  s.drive(-1, 0, 6);
  EXPECT_LT(s.at("Car").z, ahead - 2) << "back past where the brakes came on";
  EXPECT_GT(s.speed("Car"), 2) << "reversing";
  EXPECT_GT(forwardOf(s.world.object("Car")).z, 0.99f) << "backwards, not turned round";
}

TEST(SceneDriving, AWallStopsTheCar) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0) + R"(, {"name": "Wall", "position": [0, 1.5, 15],
      "components": [{"type": "Collider", "fields": {"size": [10, 3, 1]}}]})"));
  s.drive(1, 0, 6);
  // The chassis is 4.2 m long: its front stays at the wall's face, 14.5.
  EXPECT_LT(s.at("Car").z, 14.5f - 2.0f);
  EXPECT_GT(s.at("Car").z, 10);
}

// Parked: the controls do not reach it, it holds still, and it is still in the world.
TEST(SceneDriving, AParkedCarHoldsStillUnderTheControls) {
  SceneWorld s;
  s.load(onGround(car("Parked", 0, 0, false) + ", " + car("Driven", 6, 0)));
  s.run(0.5f);
  const glm::vec3 parked = s.at("Parked");
  s.drive(1, 0.3f, 3);
  EXPECT_LT(glm::distance(s.at("Parked"), parked), 0.01f);
  EXPECT_GT(s.at("Driven").z, 3);
  EXPECT_EQ(s.physics->world().vehicleCount(), 2u);

  // Controlled again, it drives; disabled once more, it stops and stays.
  s.world.component<VehicleController>("Parked").setEnabled(true);
  s.drive(1, 0, 2);
  EXPECT_GT(s.at("Parked").z, parked.z + 2);
  s.world.component<VehicleController>("Parked").setEnabled(false);
  s.drive(1, 0, 3);
  const glm::vec3 left = s.at("Parked");
  s.drive(1, 0, 2);
  EXPECT_LT(glm::distance(s.at("Parked"), left), 0.01f);
}

// A car whose object is inactive (not yet bought, say) stops nothing; shown again it stands at
// rest where its object is, and is solid again.
TEST(SceneDriving, AnInactiveCarIsOutOfTheWorldUntilItsObjectIsActiveAgain) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 5, false) + ", " + walker(0, 0)));
  s.run(0.5f);
  s.world.object("Car").setActive(false);
  s.walk(0, 1, 2.5f);
  EXPECT_GT(s.at("Walker").z, 8) << "walked through where the car stood";
  EXPECT_EQ(s.physics->world().vehicleCount(), 0u);

  s.world.object("Car").setPosition({0, kCarRest, 15});
  s.world.object("Car").setActive(true);
  s.run(0.1f);
  EXPECT_EQ(s.physics->world().vehicleCount(), 1u);
  EXPECT_LT(s.speed("Car"), 0.1f);
  EXPECT_LT(glm::distance(s.at("Car"), glm::vec3(0, kCarRest, 15)), 0.05f);
  s.walk(0, 1, 3);
  EXPECT_LT(s.at("Walker").z, 15 - 2.1f) << "stopped at the car's rear";
}

// Moved by hand, a car goes there at rest at once; moved by game code between frames, at the
// next step.
TEST(SceneDriving, AMovedCarTakesItsBodyAlongAtRest) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0)));
  s.world.runtime.setControls({1, 0, false, {0, 0}});
  s.run(3);
  ASSERT_GT(s.speed("Car"), 5);
  s.world.runtime.place(s.world.object("Car"), {20, kCarRest, 0});
  EXPECT_EQ(s.speed("Car"), 0.0f);
  s.world.runtime.setControls({});
  s.run(0.5f);
  EXPECT_LT(glm::distance(s.at("Car"), glm::vec3(20, kCarRest, 0)), 0.05f);

  s.drive(1, 0, 2);
  s.world.object("Car").setPosition({-20, kCarRest, 0});
  s.run(1.0f / 60.0f);
  EXPECT_LT(s.speed("Car"), 0.5f);
  s.run(0.5f);
  EXPECT_LT(glm::distance(s.at("Car"), glm::vec3(-20, kCarRest, 0)), 0.05f);
}

// The wheel children give the wheel centres, and then go where the wheels are: up on their
// springs under the car's weight, steered (on top of the rotation the scene gave them) and
// rolling; a car built again hangs its wheels from the places the scene gave.
TEST(SceneDriving, WheelChildrenPlaceTheWheelsAndFollowThem) {
  SceneWorld s;
  s.load(onGround(R"({"name": "Car", "position": [0, 0.8, 0], "components": [
      {"type": "VehicleController", "fields": {"size": [1.6, 0.8, 3.6]}}],
      "children": [
        {"name": "WheelFL", "position": [0.8, -0.3, 1.3], "rotation": [0, 0, 90]},
        {"name": "WheelFR", "position": [-0.8, -0.3, 1.3], "rotation": [0, 0, 90]},
        {"name": "WheelRL", "position": [0.8, -0.3, -1.3], "rotation": [0, 0, 90]},
        {"name": "WheelRR", "position": [-0.8, -0.3, -1.3], "rotation": [0, 0, 90]}]})"));
  s.world.runtime.setControls({0, 1, false, {0, 0}});
  s.run(1);
  // Full right lock at rest: 42 degrees midway between the front wheels, the right one (inner)
  // further, each square to the turn's centre on the rear axle's line (2.6 m behind, 1.6 m
  // track). The rotation the scene gave them (the cylinder's axis along the axle) is kept under
  // that, so the axle still lies flat.
  const float radius = 2.6f / std::tan(glm::radians(42.0f));
  const float inner = glm::degrees(std::atan(2.6f / (radius - 0.8f)));
  const float outer = glm::degrees(std::atan(2.6f / (radius + 0.8f)));
  const std::pair<const char*, float> fronts[] = {{"Car/WheelFL", outer}, {"Car/WheelFR", inner}};
  for (const auto& [path, angle] : fronts) {
    const glm::vec3 axle = s.world.object(path).localRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(axle.y, 0, 0.02f) << path;
    EXPECT_NEAR(glm::degrees(std::atan2(std::abs(axle.z), std::abs(axle.x))), angle, 1) << path;
  }
  const glm::vec3 rearAxle = s.world.object("Car/WheelRL").localRotation() * glm::vec3(0, 1, 0);
  EXPECT_NEAR(rearAxle.z, 0, 1e-3f) << "rear wheels do not steer";
  EXPECT_NEAR(std::abs(rearAxle.x), 1, 1e-3f);
  // The wheels hang 0.3 below the chassis centre unloaded and rise about 8 cm under its weight,
  // a radius above the ground: the chassis and the wheel children alike.
  EXPECT_NEAR(s.at("Car").y, 0.33f + 0.3f - 0.08f, 0.03f);
  const Scene& scene = s.world.scene();
  for (const char* path : {"Car/WheelFL", "Car/WheelFR", "Car/WheelRL", "Car/WheelRR"}) {
    SCOPED_TRACE(path);
    EXPECT_NEAR(s.at(path).y, 0.33f, 0.01f) << "on the road, not in it";
    EXPECT_NEAR(scene.localPosition(s.world.object(path)).y, -0.3f + 0.08f, 0.02f);
  }
  EXPECT_NEAR(std::abs(scene.localPosition(s.world.object("Car/WheelRL")).z), 1.3f, 1e-3f);

  // Out of the world and back, it is built again from the places the scene gave its wheels,
  // not from where the children were last moved, so it stands at the same height.
  s.world.runtime.setControls({});
  s.run(1);
  s.world.object("Car").setActive(false);
  s.run(0.1f);
  s.world.object("Car").setActive(true);
  s.run(1);
  EXPECT_NEAR(s.at("Car").y, 0.33f + 0.3f - 0.08f, 0.03f) << "built again at the same height";
  EXPECT_NEAR(scene.localPosition(s.world.object("Car/WheelFL")).y, -0.3f + 0.08f, 0.02f);
}

// A car driven off the end of the ground falls out of the world; it is put back where it last
// stood on its wheels, and an error line says so.
TEST(SceneDriving, ACarThatLeavesTheWorldComesBackWithAnErrorLineNamingIt) {
  SceneWorld s;
  s.load(R"({"objects": [{"name": "Deck", "position": [0, -0.5, 0], "components": [
      {"type": "Collider", "fields": {"size": [10, 1, 20]}}]},
      {"name": "Cars", "children": [)" +
         car("Car", 0, 0) + "]}]}");
  s.drive(1, 0, 3);
  s.run(5);
  const std::vector<std::string> errors = s.world.errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.front(), HasSubstr("Cars/Car left the world at ("));
  EXPECT_THAT(errors.front(), HasSubstr("and was put back at ("));
  EXPECT_GT(s.at("Cars/Car").y, 0) << "on the deck again";
  EXPECT_LT(std::abs(s.at("Cars/Car").z), 10.0f);
}

// Two runs of the same scene and controls end in the same place.
TEST(SceneDriving, TheSameControlsGiveTheSamePositions) {
  glm::vec3 ends[2];
  for (glm::vec3& end : ends) {
    SceneWorld s;
    s.load(onGround(car("Car", 0, 0) + ", " + car("Other", 1, 12, false)));
    s.drive(1, 0.3f, 3);
    s.drive(-1, -1, 2);
    s.drive(0, 0, 2);
    end = s.at("Car");
  }
  EXPECT_LT(glm::distance(ends[0], ends[1]), 1e-4f);
}

TEST(SceneDriving, TheControlsReachNoCarWhileNoneIsControlled) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0, false)));
  s.run(0.5f);
  const glm::vec3 parked = s.at("Car");
  s.drive(1, 0, 2);
  EXPECT_LT(glm::distance(s.at("Car"), parked), 0.01f);
  EXPECT_THAT(s.world.errors(), IsEmpty());
}

}  // namespace
}  // namespace rodovia::physics::test
