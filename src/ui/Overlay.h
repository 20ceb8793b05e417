#pragma once
// What lies over the game's UI in the window: a full-screen ad, a dialog, the statistics, a
// panel of problems. Each takes its step each frame, draws over the game, and may take the
// player's input before the game does. The frame loop owns its overlays and ends them before the
// window, so an overlay may hold what lives in the window's graphics context.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ui/InputEvent.h"
#include "ui/UiLayout.h"

namespace rodovia {
class Runtime;
}

namespace rodovia::ui {

class Overlay {
 public:
  virtual ~Overlay() = default;

  // Once a frame, after the runtime's frame and before anything is drawn.
  virtual void step(Runtime& /*runtime*/) {}
  // Inside the frame's Dear ImGui frame, after the game's UI: what is drawn here lies over it.
  // `width` and `height` are the window's drawable pixels.
  virtual void draw(int /*width*/, int /*height*/) {}
  // Offered each input event before the game; true when the overlay used it, and the game does
  // not see it. Escape and the events that end the play are never offered (Escape
  // leaves an overlay's field or the game's focused one, or else ends the play).
  virtual bool handleEvent(const InputEvent& /*event*/) { return false; }
  // Whether the overlay covers the game now (a modal dialog, a full-screen ad): while any does,
  // the game takes no clicks, typing or driving input.
  virtual bool coversGame() const { return false; }
  // Escape went down: true when a field of the overlay's own had the keyboard and now lets it
  // go, which keeps Escape from closing the game.
  virtual bool leaveField() { return false; }
  // What can be clicked in the overlay as last drawn: drawable-pixel rectangles [x, y, w, h] by
  // name, added to `out` for --ui-rects beside the game's own elements.
  using Rects = std::vector<std::pair<std::string, std::array<int, 4>>>;
  virtual void addClickableRects(Rects& /*out*/) const {}
  // What the overlay covers of the window as last drawn, added to `out` (drawable pixels), for
  // what lies under it to keep clear of (the small map moves down below the statistics).
  virtual void addDrawnRects(std::vector<ScreenRect>& /*out*/) const {}
};

}  // namespace rodovia::ui
