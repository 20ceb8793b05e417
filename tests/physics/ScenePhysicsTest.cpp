// The bridge between a scene and its physics world: one world a scene, built from the scene's
// components; what it leaves out says why; destroyed objects leave it; trigger volumes see
// bodies that the physics moved.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Physics.h"
#include "physics/SceneWorld.h"

namespace rodovia::physics::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(ScenePhysics, EachSceneHasAWorldOfItsOwnComponents) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0) + ", " + car("Hidden", 5, 0) + ", " + walker(3, 3) +
                  R"(, {"name": "Kerb", "components": [{"type": "Collider"}]},
                  {"name": "Off", "components": [{"type": "Collider", "enabled": false}]})"));
  s.world.object("Hidden").setActive(false);
  s.run(0.1f);
  const PhysicsWorld& world = s.physics->world();
  EXPECT_EQ(world.colliderCount(), 2u) << "the ground and the kerb; a disabled one is not solid";
  EXPECT_EQ(world.vehicleCount(), 1u);
  EXPECT_EQ(world.characterCount(), 1u);

  s.world.component<Collider>("Off").setEnabled(true);
  s.run(0.1f);
  EXPECT_EQ(s.physics->world().colliderCount(), 3u);

  s.load(onGround(""));
  EXPECT_EQ(s.physics->world().colliderCount(), 1u);
  EXPECT_EQ(s.physics->world().vehicleCount(), 0u);
  EXPECT_EQ(s.physics->world().characterCount(), 0u);
}

TEST(ScenePhysics, DestroyedObjectsLeaveTheWorld) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0) + ", " + walker(3, 3)));
  s.world.object("Car").destroy();
  s.world.object("Walker").destroy();
  s.run(2.0f / 60.0f);
  EXPECT_EQ(s.physics->world().vehicleCount(), 0u);
  EXPECT_EQ(s.physics->world().characterCount(), 0u);
  EXPECT_EQ(s.physics->world().colliderCount(), 1u);
}

// What the world cannot take is left out with an error line naming the object and the field;
// the run goes on.
TEST(ScenePhysics, WhatTheWorldCannotTakeIsLeftOutWithAnErrorLine) {
  struct Case {
    const char* object;
    const char* error;
    std::size_t bodies;  // in the world besides the ground
  };
  const Case cases[] = {
      {R"({"name": "Heavy", "components": [{"type": "VehicleController", "fields": {"massKg": 0}}]})",
       "Heavy: VehicleController: massKg must be between 10 and 100000, not 0; the car has no "
       "body",
       0},
      {R"({"name": "Flat", "components": [{"type": "Collider", "fields": {"size": [1, 0, 1]}}]})",
       "Flat: Collider: size[1] must be between 0.001 and 10000, not 0; it collides with nothing",
       0},
      {R"({"name": "Tiny", "components": [{"type": "CharacterMotor", "fields": {"radius": -1}},
          {"type": "Body"}]})",
       "Tiny: CharacterMotor: radius must be between 0.05 and 3, not -1; the character does not "
       "walk",
       0},
      // Values the world could take, but that no scene's car, kerb or person has: refused at
      // load too, rather than thrown out of the world at every step.
      {R"({"name": "Rocket", "components": [{"type": "VehicleController",
          "fields": {"engineForceN": 3e38}}]})",
       "Rocket: VehicleController: engineForceN must be between 1 and 100000, not 3e+38; the car "
       "has no body",
       0},
      {R"({"name": "Planet", "components": [{"type": "Collider", "fields": {"size": [1e30, 1, 1]}}]})",
       "Planet: Collider: size[0] must be between 0.001 and 10000, not 1e+30; it collides with "
       "nothing",
       0},
      {R"({"name": "Twice", "components": [{"type": "VehicleController"},
          {"type": "CharacterMotor"}, {"type": "Body"}]})",
       "Twice: CharacterMotor: a second controller on this object, which has a VehicleController "
       "already; this one is left out",
       1},
      {R"({"name": "Held", "components": [{"type": "CharacterMotor"}, {"type": "Collider"},
          {"type": "Body"}]})",
       "Held: Collider: on an object that a CharacterMotor on Held moves; colliders are static "
       "geometry, so this one is left out",
       1},
      {R"({"name": "Cab", "position": [0, 0.76, 0], "components": [{"type": "VehicleController"}],
          "children": [{"name": "Roof", "components": [{"type": "Collider"}]}]})",
       "Cab/Roof: Collider: on an object that a VehicleController on Cab moves; colliders are "
       "static geometry, so this one is left out",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    SceneWorld s;
    s.load(onGround(c.object));
    s.run(0.1f);
    EXPECT_THAT(s.world.errors(), ElementsAre(c.error));
    EXPECT_EQ(s.physics->world().colliderCount() + s.physics->world().vehicleCount() +
                  s.physics->world().characterCount(),
              1 + c.bodies);
  }
}

// Parked cars stacked in one place: every pair of them was a contact the world worked through at
// every step (two thousand there took 6.5 GB and seconds a frame). The first takes the place;
// each other one is told once, naming both cars, and waits without a body until the place is
// clear. Cars parked side by side that touch are not inside each other.
TEST(ScenePhysics, ACarInsideAnotherWaitsWithoutABodyUntilItsPlaceIsClear) {
  constexpr int kStacked = 200;
  std::string cars = car("Beside", 1.8f, 0, false);  // the default chassis is 1.8 m wide
  for (int i = 0; i < kStacked; ++i) cars += ", " + car("Car" + std::to_string(i), 0, 0, false);
  SceneWorld s;
  s.load(onGround(cars));
  s.run(10.0f / 60.0f);
  EXPECT_EQ(s.physics->world().vehicleCount(), 2u);
  EXPECT_LE(s.physics->world().contactPairs(), 1u) << "at most Beside and Car0, touching";
  const std::vector<std::string> errors = s.world.errors();
  ASSERT_EQ(errors.size(), static_cast<std::size_t>(kStacked - 1));
  EXPECT_EQ(errors.front(),
            "Car1: VehicleController: its chassis is inside that of Car0, which stands there "
            "already; the car has no body until that place is clear");
  EXPECT_THAT(errors.back(), HasSubstr(fmt::format("Car{}: VehicleController", kStacked - 1)));
  EXPECT_EQ(s.speed("Car1"), -1.0f) << "no body";
  s.run(0.5f);
  EXPECT_THAT(s.world.errors(), IsEmpty()) << "told once, not at every frame";

  // Once the first one has gone, the next takes the place; the rest go on waiting.
  s.world.object("Car0").setActive(false);
  s.run(2.0f / 60.0f);
  EXPECT_EQ(s.physics->world().vehicleCount(), 2u);
  EXPECT_NEAR(s.speed("Car1"), 0.0f, 0.1f);
  EXPECT_THAT(s.world.errors(), IsEmpty());
}

// A volume sees the car the physics moved, in the frame after: enter as it drives in, leave as
// it drives out, once each.
TEST(ScenePhysics, DrivingThroughAZoneEntersAndLeavesIt) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 0) + R"(, {"name": "Zone", "position": [0, 1, 12],
      "components": [{"type": "TriggerVolume", "fields": {"size": [6, 3, 2]}},
                     {"type": "Recorder", "fields": {"label": "Zone"}}]})"));
  auto crossings = [&] {
    std::vector<std::string> out;
    for (const std::string& line : s.world.journal())
      if (line.find("onTrigger") != std::string::npos)
        out.push_back(line.substr(0, line.find(" @")));
    return out;
  };
  s.drive(1, 0, 1.5f);
  EXPECT_THAT(crossings(), IsEmpty()) << "still short of it, at z " << s.at("Car").z;
  s.drive(1, 0, 4);
  EXPECT_GT(s.at("Car").z, 14.2f) << "past it";
  EXPECT_THAT(crossings(), ElementsAre("Zone onTriggerEnter", "Zone onTriggerLeave"));
}

}  // namespace
}  // namespace rodovia::physics::test
