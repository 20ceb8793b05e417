#pragma once
// The on-screen driving controls, drawn while a car is driven: steering buttons (left, right) in
// the bottom-left corner, where the walking pad is on foot, and the pedals (brake and reverse,
// accelerator) in the bottom-right. A finger or the mouse held on one holds it down; several
// fingers hold several at once, and a finger that slides from one to another (the thumb from the
// accelerator to the brake) holds the one under it. The UI draws them and the input applies
// them; each keeps one of these, fed the same pointer events, as with the pad. They act at once:
// a held pedal is full throttle, a held button full lock. Plain data and arithmetic.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/InputEvent.h"
#include "ui/UiLayout.h"

namespace rodovia::ui {

enum class DriveButton : std::uint8_t { SteerLeft, SteerRight, Brake, Accelerator };
inline constexpr std::size_t kDriveButtonCount = 4;

// Each button's rect on the reference screen, from its corner (bottom-left for the steering,
// bottom-right for the pedals), in the order of `DriveButton`. Scenes keep their driving
// screens' clickable elements out of these corners.
inline constexpr std::array<std::array<float, 4>, kDriveButtonCount> kDriveButtonRects{{
    {40.0f, 40.0f, 104.0f, 220.0f},   // steer left: the two fill the pad's square
    {156.0f, 40.0f, 104.0f, 220.0f},  // steer right
    {180.0f, 40.0f, 120.0f, 150.0f},  // brake and reverse
    {40.0f, 40.0f, 120.0f, 210.0f},   // accelerator, the tallest, under the right thumb
}};

using DriveButtonRects = std::array<ScreenRect, kDriveButtonCount>;
// Where the buttons are in a window of this size, in the order of `DriveButton`.
DriveButtonRects driveButtonRects(int widthPx, int heightPx);
// Their names in --ui-rects ("Drive/Accelerator", ...).
const char* driveButtonName(DriveButton button);

class DrivePedals {
 public:
  // A pointer went down at (x, y): taken when it lands on a button, which it then holds.
  bool press(Pointer pointer, float x, float y, const DriveButtonRects& rects);
  // A pointer that holds a button moved: it holds the button under it now, or none off them.
  void move(Pointer pointer, float x, float y, const DriveButtonRects& rects);
  void release(Pointer pointer);
  // Lets go of everything (the car was left, the window lost the focus).
  void clear() { holds_.clear(); }

  bool held(DriveButton button) const;
  // Whether this pointer went down on a button and has not come up.
  bool holds(Pointer pointer) const;
  // Accelerator +1, brake -1 (which brakes, then reverses); both held cancel.
  float throttle() const;
  // Right +1, left -1.
  float steer() const;

 private:
  struct Hold {
    Pointer pointer;
    std::optional<DriveButton> on;  // none while it is dragged off every button
  };
  std::vector<Hold> holds_;
};

}  // namespace rodovia::ui
