#pragma once
// The on-screen pad for touch screens: a circle in the bottom-left corner that a finger pushes
// like a stick, for walking (towards the view) and for driving (up is throttle, across is
// steering). The UI draws it and the input applies it; each keeps one of these, fed the same
// finger events, so neither reaches into the other. Plain data and arithmetic: no SDL here.

#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "ui/UiLayout.h"

namespace rodovia::ui {

// The pad's square on the reference screen, from the bottom-left corner; scenes keep their
// walking and driving screens' clickable elements out of it.
inline constexpr std::array<float, 4> kPadRect{40.0f, 40.0f, 220.0f, 220.0f};
ScreenRect padRect(int widthPx, int heightPx);

class InputPad {
 public:
  // A finger touched at (x, y), window pixels: the pad takes it while no other finger holds it
  // and the touch is inside its circle. Returns whether it took it.
  bool press(std::int64_t finger, float x, float y, const ScreenRect& pad);
  // The holding finger moved; other fingers are no concern of the pad.
  void move(std::int64_t finger, float x, float y);
  void release(std::int64_t finger);
  // Lets go whatever holds it (the window lost the focus, the scene changed).
  void clear();

  bool held() const { return finger_.has_value(); }
  // Where the stick points: x to the right, y forwards (up the screen), length at most 1, zero
  // in a small dead zone around the centre so a resting thumb does not creep.
  glm::vec2 stick() const { return stick_; }

  static constexpr float kDeadZone = 0.12f;

 private:
  void follow(float x, float y);

  std::optional<std::int64_t> finger_;
  glm::vec2 centre_{0.0f};
  float radius_ = 1.0f;
  glm::vec2 stick_{0.0f};
};

}  // namespace rodovia::ui
