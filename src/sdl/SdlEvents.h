#pragma once
// SDL's events turned into the front end's own, in the one place that does it: places in the
// window's drawable pixels (SDL gives the mouse's in window units and a finger's as a fraction of
// the window), the walking and driving keys by their place on the keyboard, the others by what
// they say, Ctrl+V as the clipboard's text pasted, Ctrl+A as a field's text all chosen. A finger's
// copy as a mouse event is left out: the finger itself comes as one event.

#include <vector>

#include "ui/InputEvent.h"

union SDL_Event;
struct SDL_Window;

namespace rodovia::sdl {

// Appends what `event`, in `window`, is to the front end (nothing for what concerns it not).
void translateEvent(const SDL_Event& event, SDL_Window* window, std::vector<ui::InputEvent>& out);

}  // namespace rodovia::sdl
