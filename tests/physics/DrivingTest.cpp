// The raycast car on level ground: throttle, coasting, braking and reversing, steering, wheels.

#include <cmath>

#include <gtest/gtest.h>

#include "physics/Track.h"

namespace rodovia::physics::test {
namespace {

// Compared with the Y of a car's up vector, which is the cosine of its lean from vertical: a
// greater value means the car leans by less than 15 degrees.
constexpr float kUpright = 0.966f;  // cos 15 degrees

TEST(Driving, FullThrottleFromRestReachesAbout50KmhInFiveSeconds) {
  Track track;
  const VehicleId car = track.car();
  track.run(0.5f);
  // The input is throttle, steering and brake, in that order. The half second before it lets the
  // car settle on its springs.
  track.world.setInput(car, {1, 0, false});
  track.run(5);
  EXPECT_NEAR(kmh(track.world.forwardSpeed(car)), 50, 10);
  const Pose pose = track.world.pose(car);
  EXPECT_NEAR(pose.position.x, 0, 0.05f) << "no steering: straight ahead along +Z";
  // The distance fits the lowest speed accepted above: 40 km/h is 11.1 m/s, and gaining that
  // evenly from rest over 5 s covers about 28 m.
  EXPECT_GT(pose.position.z, 25);
  EXPECT_NEAR(pose.position.y, kRideHeight, 0.05f);
}

TEST(Driving, ReleasedThrottleSlowsFrom50KmhByRollingAndEngineBrakingToRestWithinTenSeconds) {
  Track track;
  const VehicleId car = track.car();
  track.driveUpTo(car, 50);
  track.world.setInput(car, {0, 0, false});
  track.run(1);
  const float afterOne = kmh(track.world.forwardSpeed(car));
  // The two bounds allow a loss of roughly 2 to 15 km/h in the first second, which tells coasting
  // from both free rolling and braking.
  EXPECT_GT(afterOne, 35) << "coasting, not braking hard";
  EXPECT_LT(afterOne, 48);
  track.run(9);
  EXPECT_NEAR(track.world.forwardSpeed(car), 0, 0.05f);
  const glm::vec3 stopped = track.world.pose(car).position;
  // A speed near zero could still hide a slow drift, so the position is compared again two seconds
  // later.
  track.run(2);
  EXPECT_LT(glm::distance(track.world.pose(car).position, stopped), 0.01f) << "no creeping";
}

// Throttle against the motion brakes the car, then drives it the other way.
TEST(Driving, OpposingThrottleBrakesThenReversesEitherWay) {
  for (const float first : {1.0f, -1.0f}) {
    SCOPED_TRACE(first);
    Track track;
    const VehicleId car = track.car();
    track.world.setInput(car, {first, 0, false});
    track.run(3);
    const float moving = track.world.forwardSpeed(car);
    // Multiplying by first makes the starting direction positive, so the same limits serve for
    // driving forward and in reverse.
    ASSERT_GT(moving * first, 3);
    track.world.setInput(car, {-first, 0, false});
    float least = std::abs(moving);
    int stepsToStop = 0;
    // The loop stops at 0.5 m/s, before the car reverses, because the speed's size would then rise
    // again and fail the check inside. The 600 steps are a ten-second limit in case the car never
    // slows.
    while (track.world.forwardSpeed(car) * first > 0.5f && stepsToStop < 600) {
      track.world.step(1.0f / 60.0f);
      ++stepsToStop;
      const float now = std::abs(track.world.forwardSpeed(car));
      EXPECT_LE(now, least + 0.01f) << "braking never speeds it up";
      least = now;
    }
    // 120 steps of 1/60 s are two seconds, while the coasting test allows ten.
    EXPECT_LT(stepsToStop, 2 * 60) << "harder than coasting";
    track.run(3);
    EXPECT_LT(track.world.forwardSpeed(car) * first, -2) << "now going the other way";
  }
}

TEST(Driving, BrakeStopsTheCarEvenWithTheThrottleHeld) {
  Track track;
  const VehicleId car = track.car();
  track.driveUpTo(car, 50);
  track.world.setInput(car, {1, 0, true});
  // Coming to rest from 50 km/h, or 13.9 m/s, within 2.5 s takes a mean deceleration of about 5.6
  // m/s², against an engine still asked for full throttle.
  track.run(2.5f);
  EXPECT_NEAR(track.world.forwardSpeed(car), 0, 0.05f);
  const glm::vec3 stopped = track.world.pose(car).position;
  track.run(2);
  EXPECT_LT(glm::distance(track.world.pose(car).position, stopped), 0.01f);
}

struct SteerCase {
  float steer;
  float side;  // expected sign of the heading's X after the turn: the car's right is -X
};

TEST(Driving, SteerPlusOneTurnsRightAndMinusOneLeft) {
  for (const SteerCase c : {SteerCase{1, -1}, SteerCase{-1, 1}, SteerCase{0, 0}}) {
    SCOPED_TRACE(c.steer);
    Track track;
    const VehicleId car = track.car();
    track.world.setInput(car, {0.6f, c.steer, false});
    track.run(3);
    const Pose pose = track.world.pose(car);
    const glm::vec3 heading = forwardOf(pose);
    // Driving straight needs its own branch: a side of 0 would make the products below 0, and they
    // could never pass.
    if (c.side == 0) {
      EXPECT_NEAR(heading.x, 0, 0.01f);
      EXPECT_NEAR(pose.position.x, 0, 0.05f);
    } else {
      // The product is positive when the car turned to the expected side: a right turn with
      // heading X of -0.7 gives -0.7 * -1 = 0.7. Above 0.5 means more than 30 degrees away from
      // +Z.
      EXPECT_GT(heading.x * c.side, 0.5f);
      EXPECT_GT(pose.position.x * c.side, 1);
    }
    EXPECT_GT(upOf(pose).y, kUpright);
  }
}

TEST(Driving, AFullLockTurnAt50KmhKeepsTheCarOnItsWheels) {
  for (const float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    Track track;
    const VehicleId car = track.car();
    track.driveUpTo(car, 50);
    track.world.setInput(car, {1, steer, false});
    // Starts at 1, the largest Y a unit up vector can have, and keeps the worst lean of the whole
    // turn. The final pose alone would miss a car that tipped and fell back.
    float lowest = 1;
    for (int i = 0; i < 4 * 60; ++i) {
      track.world.step(1.0f / 60.0f);
      lowest = std::min(lowest, upOf(track.world.pose(car)).y);
    }
    EXPECT_GT(lowest, kUpright);
  }
}

TEST(Driving, AKerbAcrossTheRoadAtSpeedLeavesTheCarUprightAndGoing) {
  Track track;
  // The kerb is 0.12 m high and 0.3 m deep, and lies across the car's path at z = 30.
  track.box(0, 30, {20, 0.12f, 0.3f});
  const VehicleId car = track.car();
  track.driveUpTo(car, 45);
  float lowest = 1;
  for (int i = 0; i < 3 * 60; ++i) {
    track.world.step(1.0f / 60.0f);
    lowest = std::min(lowest, upOf(track.world.pose(car)).y);
  }
  const Pose pose = track.world.pose(car);
  EXPECT_GT(pose.position.z, 40) << "over the kerb";
  EXPECT_GT(lowest, kUpright);
  EXPECT_GT(kmh(track.world.forwardSpeed(car)), 30);
  EXPECT_NEAR(pose.position.y, kRideHeight, 0.05f) << "back on its wheels";
}

TEST(Driving, AWallStopsTheCarAtFullThrottle) {
  // At 50 km/h a car moves about 0.23 m in a step of 1/60 s, more than the thin wall's whole
  // depth, so both a thin and a thick wall are tried.
  for (const float thickness : {0.2f, 2.0f}) {
    SCOPED_TRACE(thickness);
    Track track;
    track.box(0, 40, {20, 3, thickness});
    const VehicleId car = track.car();
    track.world.setInput(car, {1, 0, false});
    track.run(10);
    const float nose = track.world.pose(car).position.z + VehicleParams{}.size.z / 2;
    // The wall is centred on z = 40, so its near face is at 39.9 for the thin one and 39 for the
    // thick one. The nose may sink in by up to 5 cm.
    EXPECT_LT(nose, 40 - thickness / 2 + 0.05f);
    EXPECT_GT(nose, 35) << "it got there";
  }
}

// At full lock each front wheel points square to the turn's centre on the rear axle's line: the
// inner one turns further than the angle midway between them, the outer one less.
struct Lock {
  float inner, outer;
};
Lock ackermann(float midwayDeg, float wheelbase, float track) {
  const float radius = wheelbase / std::tan(glm::radians(midwayDeg));
  return {glm::degrees(std::atan(wheelbase / (radius - track / 2))),
          glm::degrees(std::atan(wheelbase / (radius + track / 2)))};
}

TEST(Driving, WheelsSitAtTheChassisSidesUnlessGivenAndFollowSteeringAndRolling) {
  Track track;
  const VehicleParams defaults;
  VehicleParams given;
  given.wheelPositions = {
      {{0.7f, -0.4f, 1.2f}, {-0.7f, -0.4f, 1.2f}, {0.7f, -0.4f, -1.3f}, {-0.7f, -0.4f, -1.3f}}};
  const VehicleId corners = track.car(0, 0, 0, defaults);
  const VehicleId placed = track.car(10, 0, 0, given);
  track.run(1);
  const float hx = defaults.size.x / 2, hy = defaults.size.y / 2;
  const float hz = defaults.size.z / 2 * 0.6f;
  const glm::vec3 expected[kWheels] = {
      {hx, -hy, hz}, {-hx, -hy, hz}, {hx, -hy, -hz}, {-hx, -hy, -hz}};
  for (int w = 0; w < kWheels; ++w) {
    SCOPED_TRACE(w);
    // The loaded springs lift each wheel a few centimetres towards the body.
    const glm::vec3 atCorner = track.world.wheelLocalPose(corners, Wheel(w)).position;
    EXPECT_NEAR(atCorner.x, expected[w].x, 1e-3f);
    EXPECT_NEAR(atCorner.z, expected[w].z, 1e-3f);
    EXPECT_NEAR(atCorner.y, expected[w].y + 0.08f, 0.02f);
    const glm::vec3 atGiven = track.world.wheelLocalPose(placed, Wheel(w)).position;
    EXPECT_NEAR(atGiven.x, (*given.wheelPositions)[w].x, 1e-3f);
    EXPECT_NEAR(atGiven.z, (*given.wheelPositions)[w].z, 1e-3f);
    // The world pose is the local one carried by the car's.
    const Pose car = track.world.pose(corners);
    const glm::vec3 world = car.position + car.rotation * atCorner;
    EXPECT_LT(glm::distance(world, track.world.wheelPose(corners, Wheel(w)).position), 1e-3f);
  }

  // Full right lock at rest: the front wheels point to the car's right, the right one (inner)
  // further.
  track.world.setInput(corners, {0, 1, false});
  track.run(0.6f);
  const Lock lock = ackermann(defaults.maxSteerDeg, 2 * hz, 2 * hx);
  const float turned[2] = {lock.outer, lock.inner};
  for (const Wheel w : {kFrontLeft, kFrontRight}) {
    const glm::vec3 f = forwardOf(track.world.wheelLocalPose(corners, w));
    EXPECT_NEAR(glm::degrees(std::atan2(-f.x, f.z)), turned[w], 0.5f) << w;
  }
  const glm::vec3 rear = forwardOf(track.world.wheelLocalPose(corners, kRearLeft));
  EXPECT_NEAR(rear.x, 0, 1e-4f) << "rear wheels do not steer";

  // Rolling forward, the top of a wheel goes forward: its up axis tips towards +Z.
  track.world.setInput(placed, {0.2f, 0, false});
  track.world.step(1.0f / 60.0f);
  track.world.step(1.0f / 60.0f);
  const glm::vec3 up = upOf(track.world.wheelLocalPose(placed, kRearRight));
  EXPECT_GT(up.z, 0);
}

}  // namespace
}  // namespace rodovia::physics::test
