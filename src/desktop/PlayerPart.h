#pragma once
// A part of the window beside the world and the game's UI: something that takes its step each
// frame, draws over the game (a full-screen ad, a dialog, a statistics overlay) and may take the
// window's events before the game does. The player owns its parts and ends them before the
// window, so a part may hold what lives in the window's context.

#include <array>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

namespace rodovia {
class Runtime;
}

namespace rodovia::desktop {

class PlayerPart {
 public:
  virtual ~PlayerPart() = default;

  // Once a frame, after the runtime's frame and before anything is drawn.
  virtual void step(Runtime& /*runtime*/) {}
  // Inside the frame's Dear ImGui frame, after the game's UI: what is drawn here lies over it.
  // `width` and `height` are the window's drawable pixels.
  virtual void draw(int /*width*/, int /*height*/) {}
  // Offered each of the window's events before the game; true when the part used it, and the
  // game does not see it. The events that end the play are never offered.
  virtual bool handleEvent(const SDL_Event& /*event*/) { return false; }
  // Whether the part covers the game now (a modal dialog, a full-screen ad): while any part
  // does, the game takes no clicks, typing or driving input.
  virtual bool coversGame() const { return false; }
  // What can be clicked in the part as last drawn: window-pixel rectangles [x, y, w, h] by
  // name, added to `out` for --ui-rects beside the game's own elements.
  using Rects = std::vector<std::pair<std::string, std::array<int, 4>>>;
  virtual void addClickableRects(Rects& /*out*/) const {}
};

}  // namespace rodovia::desktop
