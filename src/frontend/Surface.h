#pragma once
// What the frame loop needs of the place it plays in (a desktop window, a browser page's
// canvas): the size to draw at, the player's input as the front end's own events, the UI's
// platform half of a frame, and showing what was drawn. The back end (src/sdl) provides it; the
// frame loop and everything below it never see the window system.

#include <vector>

#include "ui/InputEvent.h"

namespace rodovia::frontend {

class Surface {
 public:
  virtual ~Surface() = default;

  // The size to draw at, in pixels (on a high-density screen, more than the window's size).
  virtual int drawableWidth() const = 0;
  virtual int drawableHeight() const = 0;
  // Appends every input event since the last call, in order, places in drawable pixels.
  virtual void pollEvents(std::vector<ui::InputEvent>& out) = 0;
  // Before the frame's UI is drawn: the UI library's platform half takes its turn (the mouse's
  // place, the keys, the display's size).
  virtual void newUiFrame() = 0;
  // Shows the frame drawn.
  virtual void present() = 0;
};

}  // namespace rodovia::frontend
