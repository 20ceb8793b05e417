// The pad as a stick (a finger's or the mouse's), walking relative to the view, key throttle and
// steering that ramp and let go gradually, Space's brake at once, and the pedals and steering
// buttons that drive at once while a car is driven.

#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "frontend/ControlInput.h"
#include "frontend/WalkDirection.h"
#include "ui/DrivePedals.h"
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

TEST(InputPad, TheMouseHoldsItAsAFingerDoes) {
  ui::InputPad pad;
  ASSERT_TRUE(pad.press(std::nullopt, 150, 570, kPad));
  EXPECT_TRUE(pad.heldBy(std::nullopt));
  EXPECT_FALSE(pad.press(3, 160, 570, kPad));  // a finger meanwhile takes nothing
  pad.move(3, 40, 570);
  EXPECT_EQ(pad.stick(), glm::vec2(0.0f));
  pad.move(std::nullopt, 205, 570);  // dragged half right
  EXPECT_NEAR(pad.stick().x, 0.5f, 1e-5f);
  pad.release(3);
  EXPECT_TRUE(pad.held());
  pad.release(std::nullopt);
  EXPECT_FALSE(pad.held());
  // A mouse press outside the circle is no concern of the pad, nor is its drag onto it.
  EXPECT_FALSE(pad.press(std::nullopt, 600, 300, kPad));
  pad.move(std::nullopt, 150, 570);
  EXPECT_FALSE(pad.held());
  // A finger on the pad leaves the mouse out likewise.
  ASSERT_TRUE(pad.press(8, 150, 570, kPad));
  EXPECT_FALSE(pad.heldBy(std::nullopt));
  EXPECT_FALSE(pad.press(std::nullopt, 150, 570, kPad));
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

TEST(ControlInput, KeySteeringAndThrottleTravelAThirdOfASecondEachWay) {
  struct Case {
    const char* name;
    float now;
    float target;
    float dt;
    float want;
  };
  // 1 / 0.3 s of travel a second: 0.15 s is half of it.
  const Case cases[] = {
      {"towards the right (or forwards)", 0.0f, 1.0f, 0.15f, 0.5f},
      {"towards the left (or backwards)", 0.0f, -1.0f, 0.15f, -0.5f},
      {"no further than full", 0.9f, 1.0f, 0.15f, 1.0f},
      {"let go: back towards nothing", 0.8f, 0.0f, 0.15f, 0.3f},
      {"let go: not past nothing", 0.2f, 0.0f, 0.15f, 0.0f},
      {"let go from the left", -0.8f, 0.0f, 0.15f, -0.3f},
      {"the other way: through nothing first", 0.8f, -1.0f, 0.15f, 0.3f},
      {"the other way, from the left", -0.2f, 1.0f, 0.15f, 0.0f},
      {"no time passes", 0.5f, 1.0f, 0.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(steerTowards(c.now, c.target, c.dt), c.want, 1e-5f);
    EXPECT_NEAR(throttleTowards(c.now, c.target, c.dt), c.want, 1e-5f);
  }
}

ui::InputEvent keyEvent(ui::InputEvent::Kind kind, ui::Key key) {
  ui::InputEvent e;
  e.kind = kind;
  e.key = key;
  return e;
}

ui::InputEvent pointerEvent(ui::InputEvent::Kind kind, ui::Pointer pointer, float x, float y) {
  ui::InputEvent e;
  e.kind = kind;
  e.finger = pointer;
  e.x = x;
  e.y = y;
  return e;
}

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

// Keys held on a 60 Hz frame loop: the controls frame by frame.
struct Keys {
  void down(ui::Key key) {
    input.handleEvent(keyEvent(ui::InputEvent::Kind::KeyDown, key), kWidth, kHeight);
  }
  void up(ui::Key key) {
    input.handleEvent(keyEvent(ui::InputEvent::Kind::KeyUp, key), kWidth, kHeight);
  }
  // Frames until `reached` holds of the controls, at most two seconds of them; their time.
  template <class Reached>
  float secondsUntil(Reached reached, std::vector<Controls>* seen = nullptr) {
    for (int frame = 1; frame <= 120; ++frame) {
      const Controls c = input.drive(kFrame);
      if (seen != nullptr) seen->push_back(c);
      if (reached(c)) return static_cast<float>(frame) * kFrame;
    }
    return 99.0f;
  }
  ControlInput input;
};

TEST(ControlInput, HeldKeysReachFullThrottleAndLockInAboutAThirdOfASecondAndEaseBack) {
  struct Case {
    const char* name;
    ui::Key key;
    float Controls::*control;
    float full;
  };
  const Case cases[] = {
      {"W: throttle", ui::Key::W, &Controls::throttle, 1.0f},
      {"the down arrow: reverse", ui::Key::Down, &Controls::throttle, -1.0f},
      {"D: steer right", ui::Key::D, &Controls::steer, 1.0f},
      {"the left arrow: steer left", ui::Key::Left, &Controls::steer, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keys keys;
    keys.down(c.key);
    // A tap is a touch of it: one frame is a small part of the way.
    const Controls first = keys.input.drive(kFrame);
    EXPECT_NEAR(first.*c.control, c.full * kFrame / 0.3f, 1e-4f);
    const float toFull =
        keys.secondsUntil([&](const Controls& now) { return now.*c.control == c.full; });
    EXPECT_NEAR(toFull + kFrame, 0.3f, 0.02f);
    keys.up(c.key);
    const float back =
        keys.secondsUntil([&](const Controls& now) { return now.*c.control == 0.0f; });
    EXPECT_NEAR(back, 0.3f, 0.02f);
  }
}

TEST(ControlInput, ReversingGoesThroughNothingFirst) {
  Keys keys;
  keys.down(ui::Key::W);
  keys.secondsUntil([](const Controls& c) { return c.throttle == 1.0f; });
  keys.up(ui::Key::W);
  keys.down(ui::Key::S);
  std::vector<Controls> seen;
  const float toReverse =
      keys.secondsUntil([](const Controls& c) { return c.throttle == -1.0f; }, &seen);
  // Down to nothing, then on to full reverse, at no frame a jump: about 0.6 s in all.
  EXPECT_NEAR(toReverse, 0.6f, 0.04f);
  float before = 1.0f;
  bool wentThroughNothing = false;
  for (const Controls& c : seen) {
    EXPECT_LT(c.throttle, before);
    EXPECT_LE(before - c.throttle, kFrame / 0.3f + 1e-4f);
    wentThroughNothing = wentThroughNothing || std::fabs(c.throttle) < 0.06f;
    before = c.throttle;
  }
  EXPECT_TRUE(wentThroughNothing);
}

TEST(ControlInput, SpaceBrakesAtOnceAndLetsGoAtOnce) {
  Keys keys;
  keys.down(ui::Key::W);
  keys.secondsUntil([](const Controls& c) { return c.throttle == 1.0f; });
  keys.down(ui::Key::Space);
  EXPECT_TRUE(keys.input.drive(kFrame).brake);
  keys.up(ui::Key::Space);
  EXPECT_FALSE(keys.input.drive(kFrame).brake);
  // A lost focus lets go of every key: the brake at once, the throttle eases back.
  keys.down(ui::Key::Space);
  ui::InputEvent lost;
  lost.kind = ui::InputEvent::Kind::FocusLost;
  keys.input.handleEvent(lost, kWidth, kHeight);
  const Controls after = keys.input.drive(kFrame);
  EXPECT_FALSE(after.brake);
  EXPECT_LT(after.throttle, 1.0f);
}

ui::ScreenRect driveRect(ui::DriveButton button) {
  return ui::driveButtonRects(kWidth, kHeight)[static_cast<std::size_t>(button)];
}

TEST(ControlInput, PedalsAndSteeringButtonsDriveAtOnceWithAFingerOrTheMouseWhileDriving) {
  using Kind = ui::InputEvent::Kind;
  struct Case {
    const char* name;
    ui::DriveButton button;
    ui::Pointer pointer;
    float throttle;
    float steer;
  };
  const Case cases[] = {
      {"the accelerator, the mouse", ui::DriveButton::Accelerator, std::nullopt, 1, 0},
      {"the accelerator, a finger", ui::DriveButton::Accelerator, 5, 1, 0},
      {"brake and reverse, the mouse", ui::DriveButton::Brake, std::nullopt, -1, 0},
      {"steer left, a finger", ui::DriveButton::SteerLeft, 2, 0, -1},
      {"steer right, the mouse", ui::DriveButton::SteerRight, std::nullopt, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlInput input;
    input.setDriving(true);
    const ui::ScreenRect r = driveRect(c.button);
    input.handleEvent(pointerEvent(Kind::PointerDown, c.pointer, r.x + r.w / 2, r.y + r.h / 2),
                      kWidth, kHeight);
    const Controls held = input.drive(kFrame);
    EXPECT_EQ(held.throttle, c.throttle);
    EXPECT_EQ(held.steer, c.steer);
    input.handleEvent(pointerEvent(Kind::PointerUp, c.pointer, r.x + r.w / 2, r.y + r.h / 2),
                      kWidth, kHeight);
    const Controls letGo = input.drive(kFrame);
    EXPECT_EQ(letGo.throttle, 0.0f);
    EXPECT_EQ(letGo.steer, 0.0f);
  }
}

TEST(ControlInput, ThePadWalksWithTheMouseAndAPressOnNothingMovesNoControl) {
  using Kind = ui::InputEvent::Kind;
  const ui::ScreenRect pad = ui::padRect(kWidth, kHeight);
  const float cx = pad.x + pad.w / 2;
  const float cy = pad.y + pad.h / 2;
  ControlInput input;
  // The mouse down on the pad and dragged right: the stick goes right, as under a finger.
  input.handleEvent(pointerEvent(Kind::PointerDown, std::nullopt, cx, cy), kWidth, kHeight);
  input.handleEvent(pointerEvent(Kind::PointerMove, std::nullopt, cx + pad.w, cy), kWidth, kHeight);
  EXPECT_NEAR(input.drive(0.0f).steer, 1.0f, 1e-5f);
  input.handleEvent(pointerEvent(Kind::PointerUp, std::nullopt, cx + pad.w, cy), kWidth, kHeight);
  EXPECT_EQ(input.drive(0.0f).steer, 0.0f);
  EXPECT_EQ(input.takeLook(), glm::vec2(0.0f));  // the pad's drag turns no view

  // Pressed on nothing and dragged over the pad and the pedals: neither answers, walking or
  // driving; that drag is free for the world (it turns the view).
  for (const bool driving : {false, true}) {
    SCOPED_TRACE(driving ? "driving" : "walking");
    input.setDriving(driving);
    const ui::ScreenRect accelerator = driveRect(ui::DriveButton::Accelerator);
    input.handleEvent(pointerEvent(Kind::PointerDown, std::nullopt, 640, 300), kWidth, kHeight);
    input.handleEvent(pointerEvent(Kind::PointerMove, std::nullopt, cx + 30, cy), kWidth, kHeight);
    EXPECT_EQ(input.drive(0.0f).steer, 0.0f);
    input.handleEvent(
        pointerEvent(Kind::PointerMove, std::nullopt, accelerator.x + 5, accelerator.y + 5), kWidth,
        kHeight);
    EXPECT_EQ(input.drive(0.0f).throttle, 0.0f);
    input.handleEvent(
        pointerEvent(Kind::PointerUp, std::nullopt, accelerator.x + 5, accelerator.y + 5), kWidth,
        kHeight);
    EXPECT_NE(input.takeLook(), glm::vec2(0.0f));
  }
}

TEST(ControlInput, ThePadWalksAndThePedalsDriveEachOnlyInItsTurn) {
  using Kind = ui::InputEvent::Kind;
  const ui::ScreenRect left = driveRect(ui::DriveButton::SteerLeft);  // inside the pad's square
  const ui::ScreenRect accelerator = driveRect(ui::DriveButton::Accelerator);
  ControlInput input;
  // Walking: the accelerator's corner is nothing; the pad takes the press in its square.
  input.handleEvent(pointerEvent(Kind::PointerDown, 1, accelerator.x + 10, accelerator.y + 10),
                    kWidth, kHeight);
  EXPECT_EQ(input.drive(0.0f).throttle, 0.0f);
  input.handleEvent(pointerEvent(Kind::PointerDown, 2, left.x + 20, left.y + left.h / 2), kWidth,
                    kHeight);
  EXPECT_LT(input.drive(0.0f).steer, -0.3f);  // the pad's stick, left of its centre
  // Boarding lets go of the pad; the same press now steers left at full lock.
  input.setDriving(true);
  EXPECT_EQ(input.drive(0.0f).steer, 0.0f);
  input.handleEvent(pointerEvent(Kind::PointerDown, 2, left.x + 20, left.y + left.h / 2), kWidth,
                    kHeight);
  EXPECT_EQ(input.drive(0.0f).steer, -1.0f);
  // Leaving the car lets go of the pedals.
  input.setDriving(false);
  EXPECT_EQ(input.drive(0.0f).steer, 0.0f);
}

}  // namespace
}  // namespace rodovia::frontend
