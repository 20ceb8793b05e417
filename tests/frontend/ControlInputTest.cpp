// The touch pad as a stick, walking relative to the view, and key steering that turns and
// lets go gradually.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "frontend/ControlInput.h"
#include "frontend/WalkDirection.h"
#include "ui/InputPad.h"

namespace rodovia::frontend {
namespace {

constexpr ui::ScreenRect kPad{40, 460, 220, 220};  // centre (150, 570), radius 110

TEST(InputPad, AFingerInsideTheCircleHoldsItAndPointsTheStick) {
  struct Case {
    const char* name;
    float x;
    float y;
    bool taken;
    glm::vec2 stick;
  };
  const Case cases[] = {
      {"centre: dead zone", 150, 570, true, {0, 0}},
      {"just inside the dead zone", 150 + 13, 570, true, {0, 0}},
      {"half right", 205, 570, true, {0.5f, 0}},
      {"half up is forwards", 150, 515, true, {0, 0.5f}},
      {"down is backwards", 150, 625, true, {0, -0.5f}},
      {"on the rim", 150, 460, true, {0, 1}},
      {"outside the circle, inside its square", 45, 465, false, {0, 0}},
      {"elsewhere", 600, 300, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::InputPad pad;
    EXPECT_EQ(pad.press(7, c.x, c.y, kPad), c.taken);
    EXPECT_EQ(pad.held(), c.taken);
    EXPECT_NEAR(pad.stick().x, c.stick.x, 1e-5f);
    EXPECT_NEAR(pad.stick().y, c.stick.y, 1e-5f);
  }
}

TEST(InputPad, OnlyTheHoldingFingerMovesItAndItLetsGoAtItsRelease) {
  ui::InputPad pad;
  ASSERT_TRUE(pad.press(1, 150, 570, kPad));
  EXPECT_FALSE(pad.press(2, 160, 570, kPad));  // a second finger on the pad: no takeover
  pad.move(2, 260, 570);
  EXPECT_EQ(pad.stick(), glm::vec2(0.0f));
  pad.move(1, 480, 570);  // dragged far past the rim: full lock, no further
  EXPECT_NEAR(pad.stick().x, 1.0f, 1e-5f);
  pad.move(1, 150 + 300, 570 - 300);  // diagonally beyond: still length 1
  EXPECT_NEAR(glm::length(pad.stick()), 1.0f, 1e-5f);
  EXPECT_NEAR(pad.stick().x, std::sqrt(0.5f), 1e-5f);
  pad.release(2);
  EXPECT_TRUE(pad.held());
  pad.release(1);
  EXPECT_FALSE(pad.held());
  EXPECT_EQ(pad.stick(), glm::vec2(0.0f));
  EXPECT_TRUE(pad.press(2, 160, 570, kPad));  // free again
}

TEST(InputPad, ItSitsInTheBottomLeftCornerScaledWithTheWindow) {
  const ui::ScreenRect at720 = ui::padRect(1280, 720);
  EXPECT_FLOAT_EQ(at720.x, 40);
  EXPECT_FLOAT_EQ(at720.y, 720 - 40 - 220);
  const ui::ScreenRect at1440 = ui::padRect(2560, 1440);
  EXPECT_FLOAT_EQ(at1440.w, 440);
  EXPECT_FLOAT_EQ(at1440.y, 1440 - 80 - 440);
}

glm::quat yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

TEST(WalkDirection, ForwardsIsTheViewOnTheGroundAndRightIsItsRight) {
  struct Case {
    const char* name;
    glm::quat view;
    glm::vec2 stick;
    glm::vec2 walk;  // world (X, Z)
  };
  const glm::quat pitchedDown = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
  const glm::quat straightDown = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      // An unturned view looks along +Z, its right is -X.
      {"forwards", yaw(0), {0, 1}, {0, 1}},
      {"backwards", yaw(0), {0, -1}, {0, -1}},
      {"right", yaw(0), {1, 0}, {-1, 0}},
      {"left", yaw(0), {-1, 0}, {1, 0}},
      // Turned a quarter to the left (about +Y): it looks along +X; its right is +Z.
      {"turned: forwards", yaw(90), {0, 1}, {1, 0}},
      {"turned: right", yaw(90), {1, 0}, {0, 1}},
      {"half a turn: forwards", yaw(180), {0, 1}, {0, -1}},
      // Looking down at the ground does not slow the walk.
      {"pitched down: forwards at full speed", yaw(90) * pitchedDown, {0, 1}, {1, 0}},
      {"straight down: the top of the view leads", straightDown, {0, 1}, {0, 1}},
      // Two keys at once walk diagonally, no faster than one.
      {"forwards and right", yaw(0), {1, 1}, {-h, h}},
      {"a half push walks at half speed", yaw(0), {0, 0.5f}, {0, 0.5f}},
      {"still", yaw(45), {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec2 walk = walkDirection(c.view, c.stick);
    EXPECT_NEAR(walk.x, c.walk.x, 1e-5f);
    EXPECT_NEAR(walk.y, c.walk.y, 1e-5f);
  }
}

TEST(ControlInput, KeySteeringTurnsAtItsRateAndComesBackFasterWhenLetGo) {
  struct Case {
    const char* name;
    float now;
    float target;
    float dt;
    float want;
  };
  const Case cases[] = {
      {"turning right", 0.0f, 1.0f, 0.1f, 0.3f},
      {"turning left", 0.0f, -1.0f, 0.1f, -0.3f},
      {"no further than full lock", 0.9f, 1.0f, 0.1f, 1.0f},
      {"let go: back towards the centre", 0.8f, 0.0f, 0.1f, 0.3f},
      {"let go: not past the centre", 0.2f, 0.0f, 0.1f, 0.0f},
      {"let go from the left", -0.8f, 0.0f, 0.1f, -0.3f},
      {"the other way: through the centre first", 0.8f, -1.0f, 0.1f, 0.3f},
      {"no time passes", 0.5f, 1.0f, 0.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(steerTowards(c.now, c.target, c.dt), c.want, 1e-5f);
  }
}

}  // namespace
}  // namespace rodovia::frontend
