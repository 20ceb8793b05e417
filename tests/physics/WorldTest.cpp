// The world itself: its fixed step, determinism, putting back what left it, handles.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics/Track.h"

namespace rodovia::physics::test {
namespace {

using ::testing::HasSubstr;

// Drives whole PhysicsWorld instances through their public calls and checks what the world
// promises beyond the motion of a single body. Frame times go into step, which returns how many
// fixed steps it ran. Bodies that fall out of the world or lose a finite position are put back
// inside step, and takeRecoveries hands over the reports afterwards. Handles come from the add
// calls and stop working once their body is removed. Some tests build a bare PhysicsWorld with a
// small floor, so that there is an edge to fall from; others use Track for its ground.
struct FrameCase {
  const char* name;
  std::vector<float> frames;
  std::vector<int> steps;
};

TEST(World, StepsAtOneSixtiethOfASecondOverTheFrameTimeAtMostEightAFrame) {
  const float nan = std::nanf("");
  for (const FrameCase& c : std::vector<FrameCase>{
           {"one step a frame", {1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, {1, 1, 1}},
           {"half-length frames", {1 / 120.0f, 1 / 120.0f, 1 / 120.0f, 1 / 120.0f}, {0, 1, 0, 1}},
           {"double-length frame", {1 / 30.0f}, {2}},
           {"a long frame stops at eight and drops the rest", {0.5f, 1 / 60.0f}, {8, 1}},
           {"nothing for no time", {0, -1, nan, 1 / 60.0f}, {0, 0, 0, 1}}}) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, since time left over from one frame counts towards the next.
    // That carry makes frames of 1/120 s step 0, 1, 0, 1.
    PhysicsWorld world;
    std::vector<int> steps;
    // The 0.5 s frame owes 30 steps, runs 8 and forgets 22, so the next frame runs one. The zero,
    // negative and NaN frames must leave the carried time untouched, or the ordinary frame after
    // them would not give exactly one step.
    for (const float f : c.frames) steps.push_back(world.step(f));
    EXPECT_EQ(steps, c.steps);
  }
  PhysicsWorld world;
  int total = 0;
  // Each frame is worth 1.2 steps. Dropping the remainders would give 50 in all, and rounding in
  // the carried time must not lose the last step.
  for (int i = 0; i < 50; ++i) total += world.step(1 / 50.0f);
  EXPECT_EQ(total, 60) << "a second of 50 frames is sixty steps";
}

// A little of everything: a driven car swerving into a parked one, a walker along a wall.
struct Scene {
  // Both scenes add their bodies in this same order, which is part of being given the same calls.
  Scene() {
    track.box(6, 10, {1, 3, 30});
    track.box(-3, 25, {10, 0.12f, 0.3f});
    parked = track.parkedCar(-1.5f, 18, 30);
    driven = track.car(0, 0);
    walker = track.world.addCharacter({}, {4, 0, 0});
  }
  void play(int frame) {
    // Time is derived from the frame number alone, so two scenes at the same frame get identical
    // inputs.
    const float t = static_cast<float>(frame) / 60.0f;
    // Full throttle for 4 s, then a light pull backwards, and from 6 s the third control as well,
    // while the steering swings to and fro. The 8 s run passes through all of these phases.
    track.world.setInput(driven, {t < 4 ? 1.0f : -0.3f, std::sin(t * 1.7f) * 0.6f, t > 6});
    track.world.setWalk(walker, {std::cos(t), 1});
    track.world.step(1.0f / 60.0f);
  }
  Track track;
  VehicleId parked, driven;
  CharacterId walker;
};

void expectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(World, TwoWorldsGivenTheSameCallsKeepTheSamePoses) {
  Scene a, b;
  // Alternating the two worlds would also reveal state shared between them, which running one
  // after the other could hide.
  for (int frame = 0; frame < 8 * 60; ++frame) {  // stepped in turn, in one process
    a.play(frame);
    b.play(frame);
  }
  const VehicleId cars[][2] = {{a.parked, b.parked}, {a.driven, b.driven}};
  for (const auto& car : cars) {
    const Pose pa = a.track.world.pose(car[0]), pb = b.track.world.pose(car[1]);
    expectNear(pa.position, pb.position);
    // Forward and up together fix the whole orientation, including roll.
    expectNear(forwardOf(pa), forwardOf(pb));
    expectNear(upOf(pa), upOf(pb));
    for (int w = 0; w < kWheels; ++w)
      expectNear(a.track.world.wheelPose(car[0], Wheel(w)).position,
                 b.track.world.wheelPose(car[1], Wheel(w)).position);
  }
  expectNear(a.track.world.pose(a.walker).position, b.track.world.pose(b.walker).position);
  // The script did something worth comparing.
  EXPECT_GT(glm::distance(a.track.world.pose(a.driven).position, glm::vec3(0)), 10);
  EXPECT_GT(a.track.world.pose(a.walker).position.z, 10);
}

// Driven off the end of the ground, a car is put back within a second to the last place where
// its four wheels stood on the ground, at rest, facing the way it went.
TEST(World, ACarThatDrivesOffTheWorldIsPutBackWhereItsWheelsLastStoodAndReported) {
  PhysicsWorld world;
  world.addCollider({Shape::box, {40, 1, 40}}, {{0, -0.5f, 0}});  // ends at z = 20
  const VehicleId car = world.addVehicle({}, {{0, kRideHeight, 0}});
  world.setControlled(car, true);
  world.setInput(car, {1, 0, false});
  std::vector<float> track;  // where it was at each step
  int overTheEdge = -1;
  std::vector<Recovery> recoveries;
  for (int i = 0; i < 20 * 60 && recoveries.empty(); ++i) {
    world.step(1.0f / 60.0f);
    track.push_back(world.pose(car).position.z);
    if (overTheEdge < 0 && track.back() > 20) {
      overTheEdge = i;
      world.setInput(car, {0, 0, false});
    }
    recoveries = world.takeRecoveries();
  }
  ASSERT_GE(overTheEdge, 0);
  ASSERT_EQ(recoveries.size(), 1u);
  const int stepsOff = static_cast<int>(track.size()) - 1 - overTheEdge;
  EXPECT_LE(stepsOff, 60) << "within a second of leaving the ground";
  const Recovery& r = recoveries.front();
  ASSERT_TRUE(std::holds_alternative<VehicleId>(r.body));
  EXPECT_EQ(std::get<VehicleId>(r.body), car);
  EXPECT_LT(r.lostAt.y, 0) << "where it fell";
  EXPECT_EQ(r.putAt, world.pose(car).position);
  // Its wheels were on the ground within the last second before the edge (the front ones leave
  // it 1.26 m before the centre gets there).
  EXPECT_LT(r.putAt.z, 20 - 1.2f);
  EXPECT_GT(r.putAt.z, track[std::max(overTheEdge - 60, 0)]);
  EXPECT_NEAR(r.putAt.y, kRideHeight, 0.1f);
  EXPECT_EQ(glm::length(world.velocity(car)), 0.0f);
  EXPECT_GT(upOf(world.pose(car)).y, 0.999f);
  EXPECT_GT(forwardOf(world.pose(car)).z, 0.999f);
  for (int i = 0; i < 3 * 60; ++i) world.step(1.0f / 60.0f);
  EXPECT_TRUE(world.takeRecoveries().empty()) << "it stays put there";
  EXPECT_LT(glm::distance(world.pose(car).position, r.putAt), 0.1f);
}

// On its roof or its side with no wheel down, a car is put back on its wheels where it lies
// after two seconds, facing the way it faced; parked or driven.
TEST(World, ACarOnItsRoofOrSideIsPutBackOnItsWheelsWhereItLies) {
  struct Case {
    const char* how;
    glm::quat lying;
    bool controlled;
  };
  const Case cases[] = {
      {"on its roof", glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)), false},
      {"on its side", glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Track track;
    const glm::quat facing = yawDeg(30);
    const VehicleId car = track.world.addVehicle({}, {{5, 1.2f, 7}, facing * c.lying});
    track.world.setControlled(car, c.controlled);
    track.run(1);
    EXPECT_LT(upOf(track.world.pose(car)).y, 0.5f) << "still lying there";
    track.run(2.5f);
    const Pose pose = track.world.pose(car);
    EXPECT_GT(upOf(pose).y, 0.99f) << "on its wheels";
    EXPECT_NEAR(pose.position.y, kRideHeight, 0.1f);
    EXPECT_LT(horizontalDistance(pose.position, {5, 0, 7}), 1.5f) << "where it lay";
    EXPECT_GT(glm::dot(forwardOf(pose), facing * glm::vec3(0, 0, 1)), 0.99f) << "same way";
    EXPECT_TRUE(track.world.takeRecoveries().empty()) << "not a fall out of the world";
  }
}

TEST(World, ACharacterThatWalksOffTheWorldIsPutBackOnTheGround) {
  PhysicsWorld world;
  world.addCollider({Shape::box, {10, 1, 10}}, {{0, -0.5f, 0}});  // ends at x = 5
  const CharacterId walker = world.addCharacter({}, {0, 0, 0});
  world.setWalk(walker, {1, 0});
  // 90 steps are 1.5 s, or 6 m at 4 m/s, which takes it 1 m past the edge at x = 5.
  for (int i = 0; i < 90; ++i) world.step(1.0f / 60.0f);
  world.setWalk(walker, {0, 0});
  std::vector<Recovery> recoveries;
  for (int i = 0; i < 6 * 60 && recoveries.empty(); ++i) {
    world.step(1.0f / 60.0f);
    recoveries = world.takeRecoveries();
  }
  ASSERT_EQ(recoveries.size(), 1u);
  EXPECT_EQ(std::get<CharacterId>(recoveries.front().body), walker);
  const glm::vec3 back = world.pose(walker).position;
  EXPECT_EQ(recoveries.front().putAt, back);
  EXPECT_GT(back.x, 4);
  // The centre may be up to one radius, 0.35, beyond the edge while the character still has
  // support.
  EXPECT_LT(back.x, 5.35f);
  for (int i = 0; i < 60; ++i) world.step(1.0f / 60.0f);
  EXPECT_TRUE(world.onGround(walker));
  EXPECT_NEAR(world.pose(walker).position.y, 0, 0.02f);
}

TEST(World, ACarWhosePositionStopsBeingANumberIsPutBack) {
  Track track;
  VehicleParams heavy;
  heavy.massKg = FLT_MAX;  // finite, but no step survives its weight
  const VehicleId car = track.car(0, 0, 0, heavy);
  const VehicleId bystander = track.car(10, 0);
  track.run(0.5f);
  track.world.setInput(car, {1, 0, false});
  track.run(0.5f);
  const std::vector<Recovery> recoveries = track.world.takeRecoveries();
  ASSERT_FALSE(recoveries.empty());
  EXPECT_EQ(std::get<VehicleId>(recoveries.front().body), car);
  EXPECT_TRUE(std::isfinite(recoveries.front().lostAt.z));
  const glm::vec3 at = track.world.pose(car).position;
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_NEAR(track.world.pose(bystander).position.x, 10, 1e-3f) << "nothing else was touched";
}

// Whoever places cars asks first which car a new one would sink into: overlapping by more than a
// centimetre counts, touching side by side or end to end does not, nor does a car turned across
// a gap.
TEST(World, TellsWhichCarsChassisANewCarWouldBeInside) {
  Track track;
  const VehicleId parked = track.parkedCar(0, 0);
  const Pose at = track.world.pose(parked);
  const VehicleParams car;  // 1.8 m wide, 4.2 m long
  struct Case {
    const char* name;
    glm::vec3 offset;
    float yaw;
    bool inside;
  };
  const Case cases[] = {
      {"the same place", {0, 0, 0}, 0, true},
      {"half a car across", {0.9f, 0, 0}, 0, true},
      {"a metre on, end to end", {0, 0, 1}, 0, true},
      {"turned across it", {0, 0, 0}, 90, true},
      {"side by side, touching", {1.8f, 0, 0}, 0, false},
      {"end to end, touching", {0, 0, 4.2f}, 0, false},
      {"a lane away", {3, 0, 0}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pose pose{at.position + c.offset, at.rotation * yawDeg(c.yaw)};
    const std::optional<VehicleId> inside = track.world.vehicleInside(car, pose);
    EXPECT_EQ(inside.has_value(), c.inside);
    if (inside) {
      EXPECT_EQ(*inside, parked);
    }
  }
}

// The pairs in contact are what a step's collision work grows with: cars on the ground touch it
// only through their wheels' rays, and two cars that meet are one pair.
TEST(World, CountsThePairsOfBodiesInContact) {
  Track track;
  track.parkedCar(0, 0);
  track.parkedCar(5, 0);
  track.run(0.1f);
  EXPECT_EQ(track.world.contactPairs(), 0u);
  const VehicleId rammer = track.car(0, -8);
  track.driveUpTo(rammer, 20, 5);
  track.run(2);
  EXPECT_EQ(track.world.contactPairs(), 1u);
}

TEST(World, HandlesOfRemovedBodiesAreRefusedAndRemovedBodiesAreGone) {
  Track track;
  const VehicleId first = track.car(0, 0);
  track.world.remove(first);
  const VehicleId second = track.car(0, 0);
  // Old and new handle share an index, so the index alone cannot tell them apart. The old one must
  // be refused, not lead to the new car.
  EXPECT_EQ(second.index, first.index) << "the slot is reused";
  EXPECT_THROW(track.world.pose(first), std::invalid_argument);
  EXPECT_THROW(track.world.remove(first), std::invalid_argument);
  EXPECT_NO_THROW(track.world.pose(second));
  EXPECT_THROW(track.world.pose(VehicleId{}), std::invalid_argument);
  EXPECT_EQ(track.world.vehicleCount(), 1u);

  // A removed wall no longer stops a car; a removed character is gone.
  const ColliderId wall = track.world.addCollider({Shape::box, {20, 3, 1}}, {{0, 1.5f, 15}});
  // The track's ground is the other collider.
  EXPECT_EQ(track.world.colliderCount(), 2u);
  track.world.remove(wall);
  track.world.setInput(second, {1, 0, false});
  track.run(6);
  // The wall stood around z = 15, so getting past 20 shows that its collision shape went too, not
  // just its handle.
  EXPECT_GT(track.world.pose(second).position.z, 20);
  const CharacterId walker = track.world.addCharacter({}, {0, 0, 0});
  track.world.remove(walker);
  EXPECT_THROW(track.world.setWalk(walker, {1, 0}), std::invalid_argument);
  EXPECT_EQ(track.world.characterCount(), 0u);
}

TEST(World, AddingRefusesParametersWithProblemsAndPosesThatAreNotNumbers) {
  PhysicsWorld world;
  VehicleParams heavy;
  heavy.massKg = -1;
  // Caught by hand because the message matters: it has to name the offending field.
  try {
    world.addVehicle(heavy, {});
    ADD_FAILURE() << "accepted a negative mass";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("massKg"));
  }
  EXPECT_THROW(world.addCollider({Shape::sphere, {1, 1, 1}, 0}, {}), std::invalid_argument);
  EXPECT_THROW(world.addCharacter({4, 0.5f, 0.8f}, {0, 0, 0}), std::invalid_argument);
  const float nan = std::nanf("");
  EXPECT_THROW(world.addVehicle({}, {{0, nan, 0}}), std::invalid_argument);
  EXPECT_THROW(world.addCharacter({}, {nan, 0, 0}), std::invalid_argument);
  // These components are all finite, but four zeros have no length to normalise and so describe no
  // rotation.
  EXPECT_THROW(world.addCollider({}, {{0, 0, 0}, {0, 0, 0, 0}}), std::invalid_argument);
  const VehicleId car = world.addVehicle({}, {});
  EXPECT_THROW(world.place(car, {{INFINITY, 0, 0}}), std::invalid_argument);
  // The refused calls left nothing behind, and the failed place did not remove the car.
  EXPECT_EQ(world.vehicleCount(), 1u);
  EXPECT_EQ(world.colliderCount(), 0u);
}

}  // namespace
}  // namespace rodovia::physics::test
