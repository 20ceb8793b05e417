#include "ui/InputPad.h"

#include <glm/geometric.hpp>

namespace rodovia::ui {

ScreenRect padRect(int widthPx, int heightPx) {
  return placeRect(Anchor::BottomLeft, kPadRect, widthPx, heightPx);
}

bool InputPad::press(Pointer pointer, float x, float y, const ScreenRect& pad) {
  if (held_) return false;
  const glm::vec2 centre{pad.x + pad.w / 2.0f, pad.y + pad.h / 2.0f};
  const float radius = std::min(pad.w, pad.h) / 2.0f;
  if (!(radius > 0.0f) || glm::length(glm::vec2(x, y) - centre) > radius) return false;
  held_ = true;
  holder_ = pointer;
  centre_ = centre;
  radius_ = radius;
  follow(x, y);
  return true;
}

void InputPad::move(Pointer pointer, float x, float y) {
  if (heldBy(pointer)) follow(x, y);
}

void InputPad::release(Pointer pointer) {
  if (heldBy(pointer)) clear();
}

void InputPad::clear() {
  held_ = false;
  holder_.reset();
  stick_ = glm::vec2(0.0f);
}

void InputPad::follow(float x, float y) {
  // Screen y grows downwards; the stick's forwards is up.
  glm::vec2 stick{(x - centre_.x) / radius_, (centre_.y - y) / radius_};
  const float length = glm::length(stick);
  if (length < kDeadZone)
    stick = glm::vec2(0.0f);
  else if (length > 1.0f)
    stick /= length;
  stick_ = stick;
}

}  // namespace rodovia::ui
