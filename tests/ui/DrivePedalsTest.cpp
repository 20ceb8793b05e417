// The driving buttons under pointers: where each one is, which a finger or the mouse holds,
// several fingers at once, a thumb sliding from one to another, and what they drive.

#include <cstddef>
#include <optional>

#include <gtest/gtest.h>

#include "ui/DrivePedals.h"
#include "ui/InputPad.h"

namespace rodovia::ui {
namespace {

ScreenRect at(const DriveButtonRects& rects, DriveButton button) {
  return rects[static_cast<std::size_t>(button)];
}

TEST(DrivePedals, TheyLieInTheLowerCornersApartFromEachOtherAndOnTheScreen) {
  struct Size {
    int width;
    int height;
  };
  for (const Size size : {Size{1280, 720}, Size{844, 390}, Size{2560, 1440}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const DriveButtonRects rects = driveButtonRects(size.width, size.height);
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const ScreenRect& r = rects[i];
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h) << i;
      EXPECT_GT(r.y, h / 2) << i << " is not in the lower half";
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(r.overlaps(rects[j])) << i << j;
    }
    // Steering on the left, inside the walking pad's square; the pedals on the right.
    const ScreenRect pad = padRect(size.width, size.height);
    for (const DriveButton b : {DriveButton::SteerLeft, DriveButton::SteerRight}) {
      const ScreenRect r = at(rects, b);
      EXPECT_TRUE(r.x >= pad.x - 0.01f && r.x + r.w <= pad.x + pad.w + 0.01f &&
                  r.y >= pad.y - 0.01f && r.y + r.h <= pad.y + pad.h + 0.01f);
    }
    EXPECT_LT(at(rects, DriveButton::SteerLeft).x, at(rects, DriveButton::SteerRight).x);
    EXPECT_GT(at(rects, DriveButton::Brake).x, w / 2);
    EXPECT_LT(at(rects, DriveButton::Brake).x, at(rects, DriveButton::Accelerator).x);
  }
}

TEST(DrivePedals, APressHoldsTheButtonUnderIt) {
  const DriveButtonRects rects = driveButtonRects(1280, 720);
  // At 1280 x 720: left [40, 460, 104, 220], right [156, 460, 104, 220], brake
  // [980, 530, 120, 150], accelerator [1120, 470, 120, 210].
  struct Case {
    const char* name;
    Pointer pointer;
    float x;
    float y;
    std::optional<DriveButton> held;
    float throttle;
    float steer;
  };
  const Case cases[] = {
      {"accelerator, the mouse", std::nullopt, 1180, 575, DriveButton::Accelerator, 1, 0},
      {"accelerator, a finger, its top edge", 4, 1120, 470, DriveButton::Accelerator, 1, 0},
      {"brake, a finger", 9, 1040, 600, DriveButton::Brake, -1, 0},
      {"steer left, the mouse", std::nullopt, 90, 570, DriveButton::SteerLeft, 0, -1},
      {"steer right, a finger", 1, 200, 679, DriveButton::SteerRight, 0, 1},
      {"between the steering buttons", 1, 150, 570, std::nullopt, 0, 0},
      {"between the pedals", std::nullopt, 1110, 600, std::nullopt, 0, 0},
      {"above the accelerator", std::nullopt, 1180, 465, std::nullopt, 0, 0},
      {"the middle of the screen", 3, 640, 360, std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrivePedals pedals;
    EXPECT_EQ(pedals.press(c.pointer, c.x, c.y, rects), c.held.has_value());
    EXPECT_EQ(pedals.holds(c.pointer), c.held.has_value());
    for (std::size_t i = 0; i < kDriveButtonCount; ++i) {
      const auto button = static_cast<DriveButton>(i);
      EXPECT_EQ(pedals.held(button), c.held == button) << driveButtonName(button);
    }
    EXPECT_EQ(pedals.throttle(), c.throttle);
    EXPECT_EQ(pedals.steer(), c.steer);
    pedals.release(c.pointer);
    EXPECT_FALSE(pedals.holds(c.pointer));
    EXPECT_EQ(pedals.throttle(), 0.0f);
    EXPECT_EQ(pedals.steer(), 0.0f);
  }
}

TEST(DrivePedals, FingersAndTheMouseHoldButtonsEachOfItsOwn) {
  const DriveButtonRects rects = driveButtonRects(1280, 720);
  DrivePedals pedals;
  ASSERT_TRUE(pedals.press(1, 1180, 575, rects));  // accelerator
  ASSERT_TRUE(pedals.press(2, 90, 570, rects));    // and steer left
  EXPECT_EQ(pedals.throttle(), 1.0f);
  EXPECT_EQ(pedals.steer(), -1.0f);
  // The mouse on the brake too: both pedals cancel.
  ASSERT_TRUE(pedals.press(std::nullopt, 1040, 600, rects));
  EXPECT_EQ(pedals.throttle(), 0.0f);
  // Another pointer's release or move leaves a button held.
  pedals.release(7);
  pedals.move(7, 640, 360, rects);
  EXPECT_TRUE(pedals.held(DriveButton::Accelerator));
  pedals.release(std::nullopt);
  EXPECT_EQ(pedals.throttle(), 1.0f);
  // The thumb slides from the accelerator onto the brake, then off both: it holds what is under
  // it, and nothing off them, until it comes up.
  pedals.move(1, 1040, 600, rects);
  EXPECT_EQ(pedals.throttle(), -1.0f);
  pedals.move(1, 1110, 400, rects);
  EXPECT_EQ(pedals.throttle(), 0.0f);
  EXPECT_TRUE(pedals.holds(1));
  pedals.move(1, 1180, 575, rects);
  EXPECT_EQ(pedals.throttle(), 1.0f);
  pedals.clear();
  EXPECT_FALSE(pedals.holds(1));
  EXPECT_FALSE(pedals.holds(2));
  EXPECT_EQ(pedals.steer(), 0.0f);
}

TEST(DrivePedals, APointerThatPressedElsewhereTakesNoButtonWhenDraggedOntoOne) {
  const DriveButtonRects rects = driveButtonRects(1280, 720);
  DrivePedals pedals;
  EXPECT_FALSE(pedals.press(std::nullopt, 640, 360, rects));
  pedals.move(std::nullopt, 1180, 575, rects);
  EXPECT_FALSE(pedals.held(DriveButton::Accelerator));
  EXPECT_FALSE(pedals.holds(std::nullopt));
}

}  // namespace
}  // namespace rodovia::ui
