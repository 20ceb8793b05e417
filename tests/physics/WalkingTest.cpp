// The walking character: speed, walls, kerbs, drops, parked cars and buildings, hiding.

#include <cmath>

#include <gtest/gtest.h>

#include "physics/Track.h"

namespace rodovia::physics::test {
namespace {

// Moves a default character through small scenes and compares where it ends up with the distance
// its speed allows. A test builds a Track, adds the character, usually gives it a walk input, runs
// the clock and reads the pose back. The input stays in force until it is replaced, so one setWalk
// serves a whole run. Positions are taken at the feet, so y is the height of the surface stood on.
// The expected distances rest on a default speed of 4 m/s, and kRadius is how far from a face the
// character's centre must stop.
constexpr float kRadius = 0.35f;

// Both pairs lie in the ground plane: the second component, which glm calls y, is compared with z
// of the pose.
struct WalkCase {
  glm::vec2 input;
  glm::vec2 velocity;  // m/s over the ground
};

TEST(Walking, TheCharacterWalksAtItsSpeedTowardsTheInputOnTheGround) {
  const float s = CharacterParams{}.walkSpeed;
  for (const WalkCase c : {WalkCase{{1, 0}, {s, 0}}, WalkCase{{0, -1}, {0, -s}},
                           WalkCase{{-0.6f, 0.8f}, {-0.6f * s, 0.8f * s}},
                           WalkCase{{3, 4}, {0.6f * s, 0.8f * s}},  // longer than 1: full speed
                           WalkCase{{0.5f, 0}, {0.5f * s, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.input.x << " " << c.input.y);
    Track track;
    const CharacterId walker = track.world.addCharacter({}, {0, 0, 0});
    // Lets the character settle without input, so that the two seconds measured below hold nothing
    // but walking.
    track.run(0.2f);
    track.world.setWalk(walker, c.input);
    track.run(2);
    const Pose pose = track.world.pose(walker);
    // Input {3, 4} has length 5 and counts as {0.6, 0.8}, giving x = 4.8 and z = 6.4 after 2 s.
    // The shorter {0.5, 0} is not scaled up and gives x = 4.
    EXPECT_NEAR(pose.position.x, 2 * c.velocity.x, 0.02f);
    EXPECT_NEAR(pose.position.z, 2 * c.velocity.y, 0.02f);
    EXPECT_NEAR(pose.position.y, 0, 0.02f);
    EXPECT_TRUE(track.world.onGround(walker));
    // It faces where it walks.
    const glm::vec3 facing = forwardOf(pose);
    // The cross product is zero when facing and velocity are parallel, which facing backwards
    // would also satisfy; the dot product below rules that out.
    EXPECT_NEAR(facing.x * c.velocity.y - facing.z * c.velocity.x, 0, 1e-3f);
    EXPECT_GT(facing.x * c.velocity.x + facing.z * c.velocity.y, 0);
  }
}

TEST(Walking, WalkingDiagonallyIntoAWallKeepsTheAlongWallPart) {
  Track track;
  track.box(2.25f, 0, {0.5f, 3, 40});  // its face at x = 2
  const CharacterId walker = track.world.addCharacter({}, {0, 0, 0});
  // Each component is about 0.71, so 2.83 m/s runs along the wall, 5.66 m in 2 s. A character that
  // stuck on contact would stay near z = 1.65.
  track.world.setWalk(walker, glm::normalize(glm::vec2(1, 1)));
  track.run(2);
  const glm::vec3 at = track.world.pose(walker).position;
  EXPECT_LT(at.x, 2 - kRadius + 0.001f);
  EXPECT_GT(at.x, 2 - kRadius - 0.05f) << "against the wall";
  // 0.7 s to reach the wall diagonally, then the full along-wall part for the rest.
  EXPECT_GT(at.z, 4 * std::sqrt(0.5f) * 2 - 0.1f);
  EXPECT_NEAR(at.y, 0, 0.02f) << "not climbing";
}

struct ObstacleCase {
  const char* name;
  bool car;
  float nearFace;  // z of the obstacle's face towards the walker
};

TEST(Walking, TheCharacterCannotWalkThroughAParkedCarOrABuilding) {
  // The car is turned by 90 degrees, so its width, not its length, lies along the walker's path.
  const float halfWidth = VehicleParams{}.size.x / 2;
  for (const ObstacleCase c :
       {ObstacleCase{"car side on", true, 6 - halfWidth}, ObstacleCase{"building", false, 5}}) {
    SCOPED_TRACE(c.name);
    Track track;
    VehicleId car;
    if (c.car)
      car = track.parkedCar(0, 6, 90);
    else
      track.box(0, 10, {8, 12, 10});
    const CharacterId walker = track.world.addCharacter({}, {0.3f, 0, 0});
    track.world.setWalk(walker, {0, 1});
    // Unhindered, 4 s would carry it 16 m, beyond the far side of the building at z = 15.
    track.run(4);
    const glm::vec3 at = track.world.pose(walker).position;
    EXPECT_LT(at.z, c.nearFace - kRadius + 0.001f);
    EXPECT_GT(at.z, c.nearFace - kRadius - 0.1f) << "it walked up to it";
    EXPECT_LT(at.y, 0.35f) << "not on top of it";
    if (c.car) {
      EXPECT_LT(glm::distance(track.world.pose(car).position, glm::vec3(0, kRideHeight, 6)), 0.02f)
          << "walking into a car does not move it";
    }
  }
}

struct StepCase {
  float height;
  bool climbs;
};

// The heights bracket the step limit: 0.28 must still be climbed and 0.5 must not.
TEST(Walking, KerbsUpToTheStepHeightAreSteppedOntoTallerOnesStopIt) {
  for (const StepCase c : {StepCase{0.15f, true}, StepCase{0.28f, true}, StepCase{0.5f, false}}) {
    SCOPED_TRACE(c.height);
    Track track;
    track.box(0, 3, {10, c.height, 2});  // from z = 2 to 4
    const CharacterId walker = track.world.addCharacter({}, {0, 0, 0});
    track.world.setWalk(walker, {0, 1});
    track.run(0.8f);  // 3.2 m: onto the middle of the kerb
    const glm::vec3 at = track.world.pose(walker).position;
    if (c.climbs) {
      EXPECT_NEAR(at.y, c.height, 0.02f);
      // The full 3.2 m is expected, so stepping up may cost hardly any forward distance.
      EXPECT_NEAR(at.z, 3.2f, 0.05f);
    } else {
      EXPECT_NEAR(at.y, 0, 0.02f);
      EXPECT_LT(at.z, 2 - kRadius + 0.001f);
    }
    EXPECT_TRUE(track.world.onGround(walker));
  }
}

struct DropCase {
  const char* name;
  glm::vec3 start;
  glm::vec2 walk;
  float seconds;
  glm::vec3 end;
};

TEST(Walking, AfterADropTheCharacterStandsOnWhatIsBelow) {
  // In the last case the edge at x = 4 is reached after 1 s. Ending at x = 8 needs the walking
  // speed to be kept during the fall.
  for (const DropCase c : {DropCase{"placed in the air", {0, 6, 0}, {0, 0}, 2, {0, 0, 0}},
                           DropCase{"onto a roof", {0, 9, 10}, {0, 0}, 2, {0, 3, 10}},
                           DropCase{"off the roof's edge", {0, 3, 10}, {1, 0}, 2, {8, 0, 10}}}) {
    SCOPED_TRACE(c.name);
    Track track;
    track.box(0, 10, {8, 3, 8});  // a roof at y = 3, edges at x = ±4
    const CharacterId walker = track.world.addCharacter({}, c.start);
    track.world.setWalk(walker, c.walk);
    track.run(c.seconds);
    const glm::vec3 at = track.world.pose(walker).position;
    EXPECT_NEAR(at.x, c.end.x, 0.05f);
    EXPECT_NEAR(at.y, c.end.y, 0.02f);
    EXPECT_NEAR(at.z, c.end.z, 0.05f);
    EXPECT_TRUE(track.world.onGround(walker));
  }
}

TEST(Walking, AHiddenCharacterStandsStillAndCarriesOnWhenShown) {
  Track track;
  const CharacterId walker = track.world.addCharacter({}, {0, 0, 0});
  track.world.setWalk(walker, {1, 0});
  track.run(1);
  track.world.setShown(walker, false);
  EXPECT_FALSE(track.world.shown(walker));
  const glm::vec3 hidden = track.world.pose(walker).position;
  track.run(1);
  // Exact equality: a hidden character is not moved at all, although its walk input is still set.
  EXPECT_EQ(track.world.pose(walker).position, hidden);
  track.world.setShown(walker, true);
  track.run(1);
  // No new setWalk is given, so the old input must have survived the hiding: 1 s more adds 4 m.
  EXPECT_NEAR(track.world.pose(walker).position.x, hidden.x + 4, 0.02f);
}

TEST(Walking, ACarPlacedOverTheCharacterPushesItOut) {
  Track track;
  const CharacterId walker = track.world.addCharacter({}, {0, 0, 0});
  track.run(0.2f);
  const VehicleId car = track.world.addVehicle({}, {{0.6f, kRideHeight, 0}});
  track.run(0.5f);
  const glm::vec3 at = track.world.pose(walker).position;
  // The car's position is read after the push, so the gap is measured from where the car stands
  // now.
  const glm::vec3 carAt = track.world.pose(car).position;
  EXPECT_LT(at.x, carAt.x - VehicleParams{}.size.x / 2 - kRadius + 0.05f) << "out on its left";
  EXPECT_NEAR(at.y, 0, 0.05f);
}

}  // namespace
}  // namespace rodovia::physics::test
