#pragma once
// The keyboard (and the touch pad) turned into what the player holds down each frame: W / S or
// the up / down arrows are the throttle and walk forwards and back, A / D or left / right steer
// and walk sideways, Space brakes. Walking is relative to the view: forwards is the way the
// camera looks, flattened onto the ground. Keys steer the car gradually, as a wheel would;
// the pad steers at once. A drag of the mouse, or of a finger on the right half of a touch
// screen, on nothing else turns the walking camera.

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "ui/InputEvent.h"
#include "ui/InputPad.h"

namespace rodovia {
class Runtime;
}

namespace rodovia::frontend {

class ControlInput {
 public:
  // Keys and the fingers that the UI did not take; the surface is `widthPx` x `heightPx`
  // drawable pixels, as the event's places are.
  void handleEvent(const ui::InputEvent& e, int widthPx, int heightPx);
  // Sets the runtime's driving and walking controls for the next frame; `dt` is the frame time,
  // over which key steering moves towards where the keys point.
  void apply(Runtime& runtime, float dt);
  // Lets go of every key and finger (the window lost the focus, or something covers the game).
  void release();
  // How far the player turned the view since the last call: degrees to the right and up.
  glm::vec2 takeLook();

  // How fast key steering turns the wheel, in full locks a second, and lets it back.
  static constexpr float kSteerRate = 3.0f;
  static constexpr float kSteerReturnRate = 5.0f;
  // A drag across the screen's height turns the view this far, whatever the screen's pixels.
  static constexpr float kLookDegreesPerHeight = 180.0f;

 private:
  // Keys held now, by what they do.
  bool forward_ = false;
  bool back_ = false;
  bool left_ = false;
  bool right_ = false;
  bool brake_ = false;
  float keySteer_ = 0.0f;  // where key steering stands now, -1..1
  ui::InputPad pad_;
  // The drag that turns the view: by the mouse (no finger) or by one finger.
  struct LookDrag {
    std::optional<std::int64_t> finger;
    glm::vec2 at{0.0f};
  };
  std::optional<LookDrag> lookDrag_;
  glm::vec2 look_{0.0f};  // degrees right and up, not yet taken
};

// Key steering one frame on: from `now` towards `target` (-1, 0 or 1) at the turning rate, or
// back to the centre at the return rate when the target is the other side or nothing.
float steerTowards(float now, float target, float dt);

}  // namespace rodovia::frontend
