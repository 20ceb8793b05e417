// A collider that moves (a lift's floor) is a moving platform: it goes to each new pose evenly
// over a frame's steps, and the character standing on it goes with it, up, down and along; one
// standing beside it is left where it is.

#include <gtest/gtest.h>

#include "physics/Track.h"

namespace rodovia::physics::test {
namespace {

constexpr float kFloorTop = 0.1f;

// A floor 3 m square, 10 cm thick, whose top is at `top` when its centre is at `x`, `z`.
Pose floorAt(float x, float top, float z) {
  return {{x, top - 0.05f, z}, {1, 0, 0, 0}};
}

TEST(MovingPlatform, ACharacterOnItRidesWhereverItGoes) {
  struct Case {
    const char* name;
    glm::vec3 perSecond;  // how the floor moves
  };
  const Case cases[] = {
      {"up", {0, 1.5f, 0}},
      {"up and down", {0, 1.5f, 0}},
      {"along", {1, 0, 0}},
      {"up and along", {0.5f, 1, -0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Track track;
    const ColliderId floor =
        track.world.addCollider({Shape::box, {3, 0.1f, 3}}, floorAt(0, kFloorTop, 0));
    const CharacterId rider = track.world.addCharacter({}, {0, kFloorTop, 0});
    const CharacterId beside = track.world.addCharacter({}, {-4, 0, 0});
    track.run(0.5f);  // both standing
    ASSERT_NEAR(track.world.pose(rider).position.y, kFloorTop, 0.02f);
    // Four seconds of frames, the floor moved each frame as an animation would move it.
    glm::vec3 at = floorAt(0, kFloorTop, 0).position;
    const bool back = std::string_view(c.name) == "up and down";
    for (int frame = 1; frame <= 240; ++frame) {
      const glm::vec3 velocity = back && frame > 120 ? -c.perSecond : c.perSecond;
      at += velocity / 60.0f;
      track.world.moveCollider(floor, {at, {1, 0, 0, 0}});
      track.world.step(1.0f / 60.0f);
    }
    const glm::vec3 expected = at + glm::vec3(0, 0.05f, 0);
    const glm::vec3 feet = track.world.pose(rider).position;
    EXPECT_NEAR(feet.x, expected.x, 0.03f);
    EXPECT_NEAR(feet.y, expected.y, 0.03f);
    EXPECT_NEAR(feet.z, expected.z, 0.03f);
    EXPECT_TRUE(track.world.onGround(rider));
    const glm::vec3 stayed = track.world.pose(beside).position;
    EXPECT_NEAR(stayed.x, -4, 0.01f);
    EXPECT_NEAR(stayed.y, 0, 0.02f);
  }
}

TEST(MovingPlatform, AFrameOfSeveralStepsCarriesItEvenlyAndAShortOneWaits) {
  Track track;
  const ColliderId floor =
      track.world.addCollider({Shape::box, {3, 0.1f, 3}}, floorAt(0, kFloorTop, 0));
  const CharacterId rider = track.world.addCharacter({}, {0, kFloorTop, 0});
  track.run(0.5f);
  // Half a step's time: no step runs, so nothing has moved yet.
  track.world.moveCollider(floor, floorAt(0, kFloorTop + 0.2f, 0));
  track.world.step(0.5f / 60.0f);
  EXPECT_NEAR(track.world.pose(rider).position.y, kFloorTop, 0.01f);
  // The rest of the step takes it all the way; then a frame of four steps lifts it 0.4 m more,
  // a tenth of a metre each step, and the rider stays on it at each.
  track.world.step(0.5f / 60.0f);
  EXPECT_NEAR(track.world.pose(rider).position.y, kFloorTop + 0.2f, 0.01f);
  track.world.moveCollider(floor, floorAt(0, kFloorTop + 0.6f, 0));
  EXPECT_EQ(track.world.step(4.0f / 60.0f), 4);
  EXPECT_NEAR(track.world.pose(rider).position.y, kFloorTop + 0.6f, 0.01f);
  EXPECT_NEAR(track.world.drawnPose(rider).position.y, kFloorTop + 0.5f, 0.01f)
      << "drawn a step behind, a tenth of a metre lower";
  EXPECT_TRUE(track.world.onGround(rider));
}

}  // namespace
}  // namespace rodovia::physics::test
