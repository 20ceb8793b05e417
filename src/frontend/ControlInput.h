#pragma once
// The keyboard, the on-screen pad and the driving buttons turned into what the player holds down
// each frame: W / S or the up / down arrows are the throttle and walk forwards and back, A / D or
// left / right steer and walk sideways, Space brakes. Walking is relative to the view: forwards
// is the way the camera looks, flattened onto the ground. Keys move the throttle and the steering
// gradually (frontend/KeyRamp), as a foot and a wheel would; Space brakes at once. The pad
// (walking) and the pedals and steering buttons (driving) answer a finger or the mouse held on
// them and act at once. A drag of the mouse, or of a finger on the right half of a touch screen,
// on nothing else turns the walking camera.

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/Simulation.h"
#include "ui/DrivePedals.h"
#include "ui/InputEvent.h"
#include "ui/InputPad.h"

namespace rodovia {
class Runtime;
}

namespace rodovia::frontend {

class ControlInput {
 public:
  // Keys and the pointers that the UI did not take; the surface is `widthPx` x `heightPx`
  // drawable pixels, as the event's places are.
  void handleEvent(const ui::InputEvent& e, int widthPx, int heightPx);
  // Whether a car is driven now: the pedals and steering buttons answer then, the pad
  // otherwise. Each lets go when the other takes over.
  void setDriving(bool driving);
  // The driving controls one frame of `dt` seconds on: the keys' ramps, the pad and the pedals.
  Controls drive(float dt);
  // Sets the runtime's driving and walking controls for the next frame; `dt` is the frame time,
  // over which key steering moves towards where the keys point.
  void apply(Runtime& runtime, float dt);
  // Lets go of every key and finger (the window lost the focus, or something covers the game).
  void release();
  // How far the player turned the view since the last call: degrees to the right and up.
  glm::vec2 takeLook();

  const ui::DrivePedals& pedals() const { return pedals_; }

  // A drag across the screen's height turns the view this far, whatever the screen's pixels.
  static constexpr float kLookDegreesPerHeight = 180.0f;

 private:
  // A press, drag or release of a finger or the mouse: true when the pedals or the pad took it.
  // What they leave is free for the world.
  bool handlePointer(const ui::InputEvent& e, int widthPx, int heightPx);
  // A pointer that neither took: a drag that turns the view.
  void lookPointer(const ui::InputEvent& e, int widthPx, int heightPx);

  // Keys held now, by what they do.
  bool forward_ = false;
  bool back_ = false;
  bool left_ = false;
  bool right_ = false;
  bool brake_ = false;
  float keySteer_ = 0.0f;     // where key steering stands now, -1..1
  float keyThrottle_ = 0.0f;  // and the key throttle
  bool driving_ = false;
  ui::InputPad pad_;
  ui::DrivePedals pedals_;
  // The drag that turns the view: by the mouse (no finger) or by one finger.
  struct LookDrag {
    std::optional<std::int64_t> finger;
    glm::vec2 at{0.0f};
  };
  std::optional<LookDrag> lookDrag_;
  glm::vec2 look_{0.0f};  // degrees right and up, not yet taken
};

// Key steering and key throttle one frame on, from `now` towards where the keys point (-1, 0 or
// 1): `rampTowards` at their rates.
float steerTowards(float now, float target, float dt);
float throttleTowards(float now, float target, float dt);

}  // namespace rodovia::frontend
