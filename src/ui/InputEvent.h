#pragma once
// What the player does with the mouse, fingers and keys, in the front end's own terms. A back end
// (the SDL window, a browser page) turns its events into these in one place, with every place in
// the drawable pixels the UI is laid out and drawn in, so that what takes them (the UI, the
// overlays, the controls) never sees a window system's events or its units.

#include <cstdint>
#include <optional>
#include <string>

namespace rodovia::ui {

// The keys the game and its overlays react to; any other is `Other`. The walking and driving keys
// are named by their place on the keyboard (W is where an English keyboard has it), the others
// by what they say.
enum class Key : std::uint8_t {
  Other,
  W,
  A,
  S,
  D,
  Up,
  Down,
  Left,
  Right,
  Space,
  Escape,
  Backspace,
  Enter,
  F3,
};

// Which pointer an event is of: a finger, or none for the mouse. What follows one pointer from its
// press to its release (the pad, the pedals) keys it by this.
using Pointer = std::optional<std::int64_t>;

struct InputEvent {
  enum class Kind : std::uint8_t {
    PointerDown,  // the left mouse button or a finger went down at `x`, `y`
    PointerUp,
    PointerMove,
    OtherButton,  // another mouse button, or the wheel: nothing the game clicks with
    KeyDown,      // `key`; `repeat` when the key is held and the system repeats it
    KeyUp,
    Text,       // `text` typed (UTF-8), one or more characters
    Paste,      // `text` pasted from the clipboard (Ctrl+V)
    SelectAll,  // Ctrl+A: the focused field's whole text chosen, for what is typed next to replace
    FocusLost,  // the window lost the keyboard: keys held now never come back up
    Quit,       // the window's close button, or the system asks the game to end
  };

  Kind kind = Kind::OtherButton;
  float x = 0.0f;  // pointer events: drawable pixels from the top-left corner
  float y = 0.0f;
  Pointer finger;  // pointer events: the finger, or none for the mouse
  Key key = Key::Other;
  bool repeat = false;
  std::string text;

  bool isPointer() const {
    return kind == Kind::PointerDown || kind == Kind::PointerUp || kind == Kind::PointerMove;
  }
};

}  // namespace rodovia::ui
