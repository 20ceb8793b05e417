// The world itself: its fixed step, determinism, putting back what left it, handles.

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
    PhysicsWorld world;
    std::vector<int> steps;
    for (const float f : c.frames) steps.push_back(world.step(f));
    EXPECT_EQ(steps, c.steps);
  }
  PhysicsWorld world;
  int total = 0;
  for (int i = 0; i < 50; ++i) total += world.step(1 / 50.0f);
  EXPECT_EQ(total, 60) << "a second of 50 frames is sixty steps";
}

// A little of everything: a driven car swerving into a parked one, a walker along a wall.
struct Scene {
  Scene() {
    track.box(6, 10, {1, 3, 30});
    track.box(-3, 25, {10, 0.12f, 0.3f});
    parked = track.parkedCar(-1.5f, 18, 30);
    driven = track.car(0, 0);
    walker = track.world.addCharacter({}, {4, 0, 0});
  }
  void play(int frame) {
    const float t = static_cast<float>(frame) / 60.0f;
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
  for (int frame = 0; frame < 8 * 60; ++frame) {  // stepped in turn, in one process
    a.play(frame);
    b.play(frame);
  }
  const VehicleId cars[][2] = {{a.parked, b.parked}, {a.driven, b.driven}};
  for (const auto& car : cars) {
    const Pose pa = a.track.world.pose(car[0]), pb = b.track.world.pose(car[1]);
    expectNear(pa.position, pb.position);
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

TEST(World, ACarThatFallsOffTheWorldIsPutBackWhereItLastRestedAndReported) {
  PhysicsWorld world;
  world.addCollider({Shape::box, {40, 1, 40}}, {{0, -0.5f, 0}});  // ends at z = 20
  const VehicleId car = world.addVehicle({}, {{0, kRideHeight, 0}});
  world.setControlled(car, true);
  auto driveWhile = [&](const DriveInput& input, auto&& condition) {
    world.setInput(car, input);
    for (int i = 0; i < 20 * 60 && condition(); ++i) world.step(1.0f / 60.0f);
  };
  driveWhile({1, 0, false}, [&] { return world.pose(car).position.z < 8; });
  driveWhile({0, 0, true}, [&] { return world.forwardSpeed(car) > 0.01f; });
  const glm::vec3 rested = world.pose(car).position;
  ASSERT_GT(rested.z, 8);
  driveWhile({1, 0, false}, [&] { return world.pose(car).position.z < 21; });
  world.setInput(car, {0, 0, false});
  float lowest = 0;
  std::vector<Recovery> recoveries;
  for (int i = 0; i < 6 * 60 && recoveries.empty(); ++i) {
    world.step(1.0f / 60.0f);
    lowest = std::min(lowest, world.pose(car).position.y);
    recoveries = world.takeRecoveries();
  }
  ASSERT_EQ(recoveries.size(), 1u);
  const Recovery& r = recoveries.front();
  ASSERT_TRUE(std::holds_alternative<VehicleId>(r.body));
  EXPECT_EQ(std::get<VehicleId>(r.body), car);
  EXPECT_LT(r.lostAt.y, -50);
  EXPECT_GT(lowest, -50) << "the car itself never stood below the floor";
  EXPECT_EQ(r.putAt, world.pose(car).position);
  EXPECT_LT(glm::distance(r.putAt, rested), 0.05f);
  EXPECT_EQ(glm::length(world.velocity(car)), 0.0f);
  EXPECT_GT(upOf(world.pose(car)).y, 0.999f);
  for (int i = 0; i < 3 * 60; ++i) world.step(1.0f / 60.0f);
  EXPECT_TRUE(world.takeRecoveries().empty()) << "it stays put there";
  EXPECT_LT(glm::distance(world.pose(car).position, rested), 0.05f);
}

TEST(World, ACharacterThatWalksOffTheWorldIsPutBackOnTheGround) {
  PhysicsWorld world;
  world.addCollider({Shape::box, {10, 1, 10}}, {{0, -0.5f, 0}});  // ends at x = 5
  const CharacterId walker = world.addCharacter({}, {0, 0, 0});
  world.setWalk(walker, {1, 0});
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
  EXPECT_EQ(second.index, first.index) << "the slot is reused";
  EXPECT_THROW(track.world.pose(first), std::invalid_argument);
  EXPECT_THROW(track.world.remove(first), std::invalid_argument);
  EXPECT_NO_THROW(track.world.pose(second));
  EXPECT_THROW(track.world.pose(VehicleId{}), std::invalid_argument);
  EXPECT_EQ(track.world.vehicleCount(), 1u);

  // A removed wall no longer stops a car; a removed character is gone.
  const ColliderId wall = track.world.addCollider({Shape::box, {20, 3, 1}}, {{0, 1.5f, 15}});
  EXPECT_EQ(track.world.colliderCount(), 2u);
  track.world.remove(wall);
  track.world.setInput(second, {1, 0, false});
  track.run(6);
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
  EXPECT_THROW(world.addCollider({}, {{0, 0, 0}, {0, 0, 0, 0}}), std::invalid_argument);
  const VehicleId car = world.addVehicle({}, {});
  EXPECT_THROW(world.place(car, {{INFINITY, 0, 0}}), std::invalid_argument);
  EXPECT_EQ(world.vehicleCount(), 1u);
  EXPECT_EQ(world.colliderCount(), 0u);
}

}  // namespace
}  // namespace rodovia::physics::test
