#include "frontend/ControlInput.h"

#include <algorithm>
#include <utility>

#include "engine/Runtime.h"
#include "frontend/KeyRamp.h"
#include "frontend/WalkDirection.h"

namespace rodovia::frontend {
float steerTowards(float now, float target, float dt) {
  return rampTowards(now, target, dt, kSteerRamp);
}

float throttleTowards(float now, float target, float dt) {
  return rampTowards(now, target, dt, kThrottleRamp);
}

void ControlInput::handleEvent(const ui::InputEvent& e, int widthPx, int heightPx) {
  using Kind = ui::InputEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      const bool down = e.kind == Kind::KeyDown;
      switch (e.key) {
        case ui::Key::W:
        case ui::Key::Up:
          forward_ = down;
          break;
        case ui::Key::S:
        case ui::Key::Down:
          back_ = down;
          break;
        case ui::Key::A:
        case ui::Key::Left:
          left_ = down;
          break;
        case ui::Key::D:
        case ui::Key::Right:
          right_ = down;
          break;
        case ui::Key::Space:
          brake_ = down;
          break;
        default:
          break;
      }
      break;
    }
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      if (!handlePointer(e, widthPx, heightPx)) lookPointer(e, widthPx, heightPx);
      break;
    case Kind::FocusLost:
      // Keys released while another window has the focus never come back as key-ups.
      release();
      break;
    default:
      break;
  }
}

bool ControlInput::handlePointer(const ui::InputEvent& e, int widthPx, int heightPx) {
  using Kind = ui::InputEvent::Kind;
  const ui::Pointer pointer = e.finger;
  switch (e.kind) {
    case Kind::PointerDown:
      if (driving_)
        return pedals_.press(pointer, e.x, e.y, ui::driveButtonRects(widthPx, heightPx));
      return pad_.press(pointer, e.x, e.y, ui::padRect(widthPx, heightPx));
    case Kind::PointerMove:
      if (pedals_.holds(pointer)) {
        pedals_.move(pointer, e.x, e.y, ui::driveButtonRects(widthPx, heightPx));
        return true;
      }
      if (pad_.heldBy(pointer)) {
        pad_.move(pointer, e.x, e.y);
        return true;
      }
      return false;
    case Kind::PointerUp: {
      const bool held = pedals_.holds(pointer) || pad_.heldBy(pointer);
      pedals_.release(pointer);
      pad_.release(pointer);
      return held;
    }
    default:
      return false;
  }
}

void ControlInput::lookPointer(const ui::InputEvent& e, int widthPx, int heightPx) {
  using Kind = ui::InputEvent::Kind;
  switch (e.kind) {
    case Kind::PointerDown:
      // The left half of a touch screen is the pad's: a finger there that missed it does not
      // turn the view.
      if (!lookDrag_ && (!e.finger || e.x >= 0.5f * static_cast<float>(widthPx)))
        lookDrag_ = LookDrag{e.finger, {e.x, e.y}};
      break;
    case Kind::PointerMove:
      if (lookDrag_ && lookDrag_->finger == e.finger) {
        const float degreesPerPixel =
            kLookDegreesPerHeight / static_cast<float>(std::max(heightPx, 1));
        look_ += glm::vec2(e.x - lookDrag_->at.x, lookDrag_->at.y - e.y) * degreesPerPixel;
        lookDrag_->at = {e.x, e.y};
      }
      break;
    case Kind::PointerUp:
      if (lookDrag_ && lookDrag_->finger == e.finger) lookDrag_.reset();
      break;
    default:
      break;
  }
}

void ControlInput::setDriving(bool driving) {
  if (driving == driving_) return;
  driving_ = driving;
  pad_.clear();
  pedals_.clear();
}

void ControlInput::release() {
  forward_ = back_ = left_ = right_ = brake_ = false;
  pad_.clear();
  pedals_.clear();
  lookDrag_.reset();
}

glm::vec2 ControlInput::takeLook() {
  return std::exchange(look_, glm::vec2(0.0f));
}

Controls ControlInput::drive(float dt) {
  const float keysForward = static_cast<float>(forward_) - static_cast<float>(back_);
  const float keysRight = static_cast<float>(right_) - static_cast<float>(left_);
  keyThrottle_ = throttleTowards(keyThrottle_, keysForward, dt);
  keySteer_ = steerTowards(keySteer_, keysRight, dt);
  const glm::vec2 stick = pad_.stick();
  Controls controls;
  controls.throttle = std::clamp(keyThrottle_ + stick.y + pedals_.throttle(), -1.0f, 1.0f);
  controls.steer = std::clamp(keySteer_ + stick.x + pedals_.steer(), -1.0f, 1.0f);
  controls.brake = brake_;
  return controls;
}

void ControlInput::apply(Runtime& runtime, float dt) {
  const float keysForward = static_cast<float>(forward_) - static_cast<float>(back_);
  const float keysRight = static_cast<float>(right_) - static_cast<float>(left_);
  const glm::vec2 stick = pad_.stick();

  Controls controls = drive(dt);
  const glm::vec2 walk{std::clamp(keysRight + stick.x, -1.0f, 1.0f),
                       std::clamp(keysForward + stick.y, -1.0f, 1.0f)};
  if (walk != glm::vec2(0.0f)) {
    controls.walk = walkDirection(runtime.cameraRig().eye().rotation, walk);
  }
  runtime.setControls(controls);
}

}  // namespace rodovia::frontend
