/*
 * Gathers keys and touches into held state as events arrive, and turns that state into the game's
 * controls when apply() is called. handleEvent() only records what is held, so events between two
 * calls of apply() collapse into the latest state. Keyboard steering is eased through keySteer_,
 * which lasts from frame to frame; release() leaves it alone, and later calls of apply() bring it
 * back to the centre. The pad's stick is added without easing.
 */
#include "desktop/Input.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/InputView.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "host/Camera.h"

namespace rodovia::desktop {
namespace {

// A finger's place in window pixels (SDL gives it as a fraction of the window).
bool fingerAt(const SDL_TouchFingerEvent& f, float& x, float& y, ScreenRect& pad) {
  SDL_Window* window = SDL_GetWindowFromID(f.windowID);
  // When the event's window id finds no window, the one under the mouse stands in. With neither
  // there is no size to scale by, and the finger is ignored.
  if (window == nullptr) window = SDL_GetMouseFocus();
  if (window == nullptr) return false;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  x = f.x * static_cast<float>(w);
  y = f.y * static_cast<float>(h);
  pad = padRect(w, h);
  return true;
}

}  // namespace

float steerTowards(float now, float target, float dt) {
  if (target == 0.0f || target * now < 0.0f) {
    // Letting go, or turning the other way, first brings the wheel back to the centre.
    const float step = Input::kSteerReturnRate * dt;
    // Stops at 0, so a long frame cannot carry the wheel past the centre: 0.05 less a step of 0.2
    // gives 0. Steering the other way starts with the next call.
    return now > 0.0f ? std::max(0.0f, now - step) : std::min(0.0f, now + step);
  }
  return std::clamp(now + target * Input::kSteerRate * dt, -1.0f, 1.0f);
}

void Input::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
          forward_ = down;
          break;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
          back_ = down;
          break;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
          left_ = down;
          break;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
          right_ = down;
          break;
        case SDL_SCANCODE_SPACE:
          brake_ = down;
          break;
        default:
          break;
      }
      break;
    }
    case SDL_FINGERDOWN: {
      float x = 0.0f;
      float y = 0.0f;
      ScreenRect pad;
      if (fingerAt(e.tfinger, x, y, pad)) pad_.press(e.tfinger.fingerId, x, y, pad);
      break;
    }
    case SDL_FINGERMOTION: {
      float x = 0.0f;
      float y = 0.0f;
      ScreenRect pad;
      if (fingerAt(e.tfinger, x, y, pad)) pad_.move(e.tfinger.fingerId, x, y);
      break;
    }
    case SDL_FINGERUP:
      // Needs no position, so a lifted finger is let go even when no window can be found.
      pad_.release(e.tfinger.fingerId);
      break;
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus never come back as key-ups.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release();
      break;
    default:
      break;
  }
}

void Input::release() {
  forward_ = back_ = left_ = right_ = brake_ = false;
  pad_.clear();
}

void Input::apply(Runtime& runtime, float dt) {
  // Opposite keys held together cancel out to 0.
  const float keysForward = static_cast<float>(forward_) - static_cast<float>(back_);
  const float keysRight = static_cast<float>(right_) - static_cast<float>(left_);
  keySteer_ = steerTowards(keySteer_, keysRight, dt);
  const glm::vec2 stick = pad_.stick();

  Controls controls;
  // Keys and stick add up, so a full key and a stick at 0.6 make 1.6, cut to 1.
  controls.throttle = std::clamp(keysForward + stick.y, -1.0f, 1.0f);
  controls.steer = std::clamp(keySteer_ + stick.x, -1.0f, 1.0f);
  controls.brake = brake_;
  // Walking takes the sideways keys directly, not the eased keySteer_, so a step to the side
  // starts and stops at once.
  const glm::vec2 walk{std::clamp(keysRight + stick.x, -1.0f, 1.0f),
                       std::clamp(keysForward + stick.y, -1.0f, 1.0f)};
  if (walk != glm::vec2(0.0f)) {
    // The camera is looked up only when there is movement to turn. Without a view rotation the
    // identity stands in (glm's constructor takes w first), leaving the direction unturned by any
    // camera.
    const auto view = viewRotation(runtime.scene(), runtime.registry().find(Camera::typeName));
    controls.walk = walkDirection(view.value_or(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), walk);
  }
  runtime.setControls(controls);
}

}  // namespace rodovia::desktop
