#include "frontend/ControlInput.h"

#include <algorithm>
#include <utility>

#include "engine/Runtime.h"
#include "frontend/WalkDirection.h"

namespace rodovia::frontend {
float steerTowards(float now, float target, float dt) {
  if (target == 0.0f || target * now < 0.0f) {
    // Letting go, or turning the other way, first brings the wheel back to the centre.
    const float step = ControlInput::kSteerReturnRate * dt;
    return now > 0.0f ? std::max(0.0f, now - step) : std::min(0.0f, now + step);
  }
  return std::clamp(now + target * ControlInput::kSteerRate * dt, -1.0f, 1.0f);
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
      if (e.finger && pad_.press(*e.finger, e.x, e.y, ui::padRect(widthPx, heightPx))) break;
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
      } else if (e.finger) {
        pad_.move(*e.finger, e.x, e.y);
      }
      break;
    case Kind::PointerUp:
      if (lookDrag_ && lookDrag_->finger == e.finger) lookDrag_.reset();
      if (e.finger) pad_.release(*e.finger);
      break;
    case Kind::FocusLost:
      // Keys released while another window has the focus never come back as key-ups.
      release();
      break;
    default:
      break;
  }
}

void ControlInput::release() {
  forward_ = back_ = left_ = right_ = brake_ = false;
  pad_.clear();
  lookDrag_.reset();
}

glm::vec2 ControlInput::takeLook() {
  return std::exchange(look_, glm::vec2(0.0f));
}

void ControlInput::apply(Runtime& runtime, float dt) {
  const float keysForward = static_cast<float>(forward_) - static_cast<float>(back_);
  const float keysRight = static_cast<float>(right_) - static_cast<float>(left_);
  keySteer_ = steerTowards(keySteer_, keysRight, dt);
  const glm::vec2 stick = pad_.stick();

  Controls controls;
  controls.throttle = std::clamp(keysForward + stick.y, -1.0f, 1.0f);
  controls.steer = std::clamp(keySteer_ + stick.x, -1.0f, 1.0f);
  controls.brake = brake_;
  const glm::vec2 walk{std::clamp(keysRight + stick.x, -1.0f, 1.0f),
                       std::clamp(keysForward + stick.y, -1.0f, 1.0f)};
  if (walk != glm::vec2(0.0f)) {
    controls.walk = walkDirection(runtime.cameraRig().eye().rotation, walk);
  }
  runtime.setControls(controls);
}

}  // namespace rodovia::frontend
