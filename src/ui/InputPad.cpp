#include "ui/InputPad.h"

#include <glm/geometric.hpp>

namespace rodovia::ui {

ScreenRect padRect(int widthPx, int heightPx) {
  return placeRect(Anchor::BottomLeft, kPadRect, widthPx, heightPx);
}

bool InputPad::press(std::int64_t finger, float x, float y, const ScreenRect& pad) {
  if (finger_) return false;
  const glm::vec2 centre{pad.x + pad.w / 2.0f, pad.y + pad.h / 2.0f};
  const float radius = std::min(pad.w, pad.h) / 2.0f;
  if (!(radius > 0.0f) || glm::length(glm::vec2(x, y) - centre) > radius) return false;
  finger_ = finger;
  centre_ = centre;
  radius_ = radius;
  follow(x, y);
  return true;
}

void InputPad::move(std::int64_t finger, float x, float y) {
  if (finger_ == finger) follow(x, y);
}

void InputPad::release(std::int64_t finger) {
  if (finger_ == finger) clear();
}

void InputPad::clear() {
  finger_.reset();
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
