#pragma once
// The on-screen pad: a circle in the bottom-left corner that a finger, or the mouse held down on
// it, pushes like a stick to walk (towards the view). While a car is driven its steering buttons
// take that corner (ui/DrivePedals). The UI draws it and the input applies it; each keeps one of
// these, fed the same pointer events, so neither reaches into the other. Plain data and
// arithmetic: no SDL here.

#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "ui/InputEvent.h"
#include "ui/UiLayout.h"

namespace rodovia::ui {

// The pad's square on the reference screen, from the bottom-left corner; scenes keep their
// walking and driving screens' clickable elements out of it.
inline constexpr std::array<float, 4> kPadRect{40.0f, 40.0f, 220.0f, 220.0f};
ScreenRect padRect(int widthPx, int heightPx);

class InputPad {
 public:
  // A finger touched, or the mouse went down, at (x, y), window pixels: the pad takes it while
  // no other pointer holds it and the press is inside its circle. Returns whether it took it.
  bool press(Pointer pointer, float x, float y, const ScreenRect& pad);
  // The holding pointer moved (a drag); other pointers are no concern of the pad.
  void move(Pointer pointer, float x, float y);
  void release(Pointer pointer);
  // Lets go whatever holds it (the window lost the focus, the scene changed).
  void clear();

  bool held() const { return held_; }
  bool heldBy(Pointer pointer) const { return held_ && holder_ == pointer; }
  // Where the stick points: x to the right, y forwards (up the screen), length at most 1, zero
  // in a small dead zone around the centre so a resting thumb does not creep.
  glm::vec2 stick() const { return stick_; }

  static constexpr float kDeadZone = 0.12f;

 private:
  void follow(float x, float y);

  bool held_ = false;
  Pointer holder_;  // while held: the finger, or none for the mouse
  glm::vec2 centre_{0.0f};
  float radius_ = 1.0f;
  glm::vec2 stick_{0.0f};
};

}  // namespace rodovia::ui
