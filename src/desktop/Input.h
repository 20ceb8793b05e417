#pragma once
// The keyboard (and the touch pads) turned into what the player holds down each frame: the
// throttle, steering and brake of the car being driven and the walking direction of the
// character, walking relative to the view.

#include <glm/vec2.hpp>

namespace rodovia {
class Runtime;
}
union SDL_Event;

namespace rodovia::desktop {

class Input {
 public:
  void handleEvent(const SDL_Event& e);
  void apply(Runtime& runtime, float dt);

 private:
  // Keys held now, by what they do.
  bool forward_ = false;
  bool back_ = false;
  bool left_ = false;
  bool right_ = false;
  bool brake_ = false;
};

}  // namespace rodovia::desktop
