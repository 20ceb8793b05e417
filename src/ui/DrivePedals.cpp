#include "ui/DrivePedals.h"

#include <algorithm>

namespace rodovia::ui {
namespace {

std::optional<DriveButton> buttonAt(float x, float y, const DriveButtonRects& rects) {
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (rects[i].contains(x, y)) return static_cast<DriveButton>(i);
  return std::nullopt;
}

}  // namespace

DriveButtonRects driveButtonRects(int widthPx, int heightPx) {
  DriveButtonRects out;
  for (std::size_t i = 0; i < kDriveButtonCount; ++i) {
    const bool pedal = i >= static_cast<std::size_t>(DriveButton::Brake);
    out[i] = placeRect(pedal ? Anchor::BottomRight : Anchor::BottomLeft, kDriveButtonRects[i],
                       widthPx, heightPx);
  }
  return out;
}

const char* driveButtonName(DriveButton button) {
  switch (button) {
    case DriveButton::SteerLeft:
      return "Drive/SteerLeft";
    case DriveButton::SteerRight:
      return "Drive/SteerRight";
    case DriveButton::Brake:
      return "Drive/Brake";
    case DriveButton::Accelerator:
      return "Drive/Accelerator";
  }
  return "Drive/?";
}

bool DrivePedals::press(Pointer pointer, float x, float y, const DriveButtonRects& rects) {
  const auto on = buttonAt(x, y, rects);
  if (!on) return false;
  // A pointer comes up before it goes down again; one that did not (a lost release) starts over.
  release(pointer);
  holds_.push_back({pointer, on});
  return true;
}

void DrivePedals::move(Pointer pointer, float x, float y, const DriveButtonRects& rects) {
  for (Hold& hold : holds_)
    if (hold.pointer == pointer) hold.on = buttonAt(x, y, rects);
}

void DrivePedals::release(Pointer pointer) {
  std::erase_if(holds_, [&](const Hold& hold) { return hold.pointer == pointer; });
}

bool DrivePedals::held(DriveButton button) const {
  return std::any_of(holds_.begin(), holds_.end(),
                     [&](const Hold& hold) { return hold.on == button; });
}

bool DrivePedals::holds(Pointer pointer) const {
  return std::any_of(holds_.begin(), holds_.end(),
                     [&](const Hold& hold) { return hold.pointer == pointer; });
}

float DrivePedals::throttle() const {
  return static_cast<float>(held(DriveButton::Accelerator)) -
         static_cast<float>(held(DriveButton::Brake));
}

float DrivePedals::steer() const {
  return static_cast<float>(held(DriveButton::SteerRight)) -
         static_cast<float>(held(DriveButton::SteerLeft));
}

}  // namespace rodovia::ui
