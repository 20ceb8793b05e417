// Parked cars: held by their brakes, solid, asleep once settled; placing a car.

#include <gtest/gtest.h>

#include "physics/Track.h"

namespace rodovia::physics::test {
namespace {

TEST(Parking, ACarDrivenThenParkedStopsStaysAndFallsAsleep) {
  Track track;
  const VehicleId car = track.car();
  track.driveUpTo(car, 30);
  // No brake input is given: handing over control is what has to stop the car from 30 km/h within
  // the two seconds below.
  track.world.setControlled(car, false);
  EXPECT_FALSE(track.world.controlled(car));
  track.run(2);
  EXPECT_NEAR(track.world.forwardSpeed(car), 0, 0.05f);
  const glm::vec3 parked = track.world.pose(car).position;
  track.world.setInput(car, {1, 1, false});  // ignored while parked
  track.run(5);
  EXPECT_LT(glm::distance(track.world.pose(car).position, parked), 0.01f);
  EXPECT_TRUE(track.world.asleep(car));
}

TEST(Parking, AParkedCarHoldsOnAHillThatACoastingCarRollsDown) {
  for (const bool parked : {true, false}) {
    SCOPED_TRACE(parked);
    PhysicsWorld world;
    // Turning the ground about +X tips its normal towards +Z, so downhill is the way the car
    // faces. At 12 degrees about a fifth of its weight pulls it down the slope.
    const glm::quat hill = glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0));
    world.addCollider({Shape::plane}, {{0, 0, 0}, hill});
    // The car is raised along the tilted normal and given the hill's rotation, so that all four
    // wheels meet the slope together.
    const VehicleId car = world.addVehicle({}, {hill * glm::vec3(0, kRideHeight, 0), hill});
    world.setControlled(car, !parked);
    for (int i = 0; i < 60; ++i) world.step(1.0f / 60.0f);
    const glm::vec3 settled = world.pose(car).position;
    for (int i = 0; i < 5 * 60; ++i) world.step(1.0f / 60.0f);
    const float moved = glm::distance(world.pose(car).position, settled);
    if (parked)
      EXPECT_LT(moved, 0.02f);
    else
      EXPECT_GT(moved, 1.0f) << "the hill is steep enough to need the brakes";
  }
}

TEST(Parking, AParkedCarBumpedByAnotherIsSolidDoesNotRollAwayAndSleepsAgain) {
  Track track;
  const VehicleId parked = track.parkedCar(0, 20);
  // A car that is not asleep at once gets three more seconds, then is asked again. The comma runs
  // the simulation before the second question.
  EXPECT_TRUE(track.world.asleep(parked) || (track.run(3), track.world.asleep(parked)));
  const VehicleId driven = track.car(0, 0);
  track.driveUpTo(driven, 25);
  track.world.setInput(driven, {0, 0, false});
  float closest = 100;
  for (int i = 0; i < 8 * 60; ++i) {
    track.world.step(1.0f / 60.0f);
    closest = std::min(closest,
                       track.world.pose(parked).position.z - track.world.pose(driven).position.z);
  }
  const float moved = track.world.pose(parked).position.z - 20;
  EXPECT_GT(moved, 0.01f) << "it was hit";
  EXPECT_LT(moved, 1.5f);
  // Both cars stand in line along Z, so centres closer than one car length would mean overlapping
  // bodies. The 0.1 m allows for contact depth.
  EXPECT_GT(closest, VehicleParams{}.size.z - 0.1f) << "the cars did not pass into each other";
  EXPECT_NEAR(track.world.forwardSpeed(parked), 0, 0.01f);
  // A controlled car leaning on it keeps it awake; once that one backs off, it sleeps again.
  track.world.setInput(driven, {-1, 0, false});
  track.run(1);
  track.world.setInput(driven, {0, 0, false});
  track.run(3);
  EXPECT_TRUE(track.world.asleep(parked));
}

TEST(Parking, PlaceSetsACarAtRestAtThePoseAndItSettlesThere) {
  Track track;
  const VehicleId car = track.car();
  track.driveUpTo(car, 40);
  const Pose target{{5, kRideHeight, -8}, yawDeg(90)};
  track.world.place(car, target);
  // Checked before any step, so placing must set the pose exactly and clear the speed of the drive
  // at once, not over later frames.
  EXPECT_EQ(track.world.pose(car).position, target.position);
  EXPECT_EQ(glm::length(track.world.velocity(car)), 0.0f);
  track.world.setControlled(car, false);
  track.run(4);
  const Pose settled = track.world.pose(car);
  EXPECT_LT(glm::distance(settled.position, target.position), 0.03f);
  EXPECT_GT(forwardOf(settled).x, 0.999f) << "facing +X";
  EXPECT_TRUE(track.world.asleep(car));
}

}  // namespace
}  // namespace rodovia::physics::test
