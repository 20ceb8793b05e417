#include "sdl/SdlEvents.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>

namespace rodovia::sdl {
namespace {

using ui::InputEvent;
using ui::Key;
using Kind = InputEvent::Kind;

// How many drawable pixels a unit of the window's size is, across and down (more than one on a
// high-density screen).
struct Scale {
  float x = 1.0f;
  float y = 1.0f;
  int width = 0;  // the drawable size
  int height = 0;
};

Scale scaleOf(SDL_Window* window) {
  Scale s;
  if (window == nullptr) return s;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &s.width, &s.height);
  if (w > 0) s.x = static_cast<float>(s.width) / static_cast<float>(w);
  if (h > 0) s.y = static_cast<float>(s.height) / static_cast<float>(h);
  return s;
}

Key keyOf(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    default:
      break;
  }
  switch (key.sym) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_F3:
      return Key::F3;
    default:
      return Key::Other;
  }
}

InputEvent of(Kind kind, std::string text = {}) {
  InputEvent e;
  e.kind = kind;
  e.text = std::move(text);
  return e;
}

InputEvent pointer(Kind kind, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

// A finger event, its place a fraction of the window.
void finger(Kind kind, const SDL_TouchFingerEvent& f, std::vector<InputEvent>& out) {
  SDL_Window* window = SDL_GetWindowFromID(f.windowID);
  if (window == nullptr) window = SDL_GetMouseFocus();
  if (window == nullptr) return;
  const Scale s = scaleOf(window);
  InputEvent e =
      pointer(kind, f.x * static_cast<float>(s.width), f.y * static_cast<float>(s.height));
  e.finger = static_cast<std::int64_t>(f.fingerId);
  out.push_back(std::move(e));
}

}  // namespace

void translateEvent(const SDL_Event& event, SDL_Window* window, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.push_back(of(Kind::Quit));
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(of(Kind::Quit));
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(of(Kind::FocusLost));
      return;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      const Scale s = scaleOf(window);
      out.push_back(pointer(Kind::PointerMove, static_cast<float>(event.motion.x) * s.x,
                            static_cast<float>(event.motion.y) * s.y));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      if (event.button.button != SDL_BUTTON_LEFT) {
        out.push_back(of(Kind::OtherButton));
        return;
      }
      const Scale s = scaleOf(window);
      out.push_back(pointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                            static_cast<float>(event.button.x) * s.x,
                            static_cast<float>(event.button.y) * s.y));
      return;
    }
    case SDL_MOUSEWHEEL:
      out.push_back(of(Kind::OtherButton));
      return;
    case SDL_FINGERDOWN:
      finger(Kind::PointerDown, event.tfinger, out);
      return;
    case SDL_FINGERMOTION:
      finger(Kind::PointerMove, event.tfinger, out);
      return;
    case SDL_FINGERUP:
      finger(Kind::PointerUp, event.tfinger, out);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      InputEvent e;
      e.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
      e.key = keyOf(event.key.keysym);
      e.repeat = event.key.repeat != 0;
      out.push_back(e);
      // The editing shortcuts by the letter the key says, wherever the keyboard has it.
      if (event.type != SDL_KEYDOWN || (event.key.keysym.mod & KMOD_CTRL) == 0) return;
      if (event.key.keysym.sym == SDLK_v) {
        if (char* clip = SDL_GetClipboardText()) {
          out.push_back(of(Kind::Paste, clip));
          SDL_free(clip);
        }
      } else if (event.key.keysym.sym == SDLK_a) {
        out.push_back(of(Kind::SelectAll));
      }
      return;
    }
    case SDL_TEXTINPUT:
      out.push_back(of(Kind::Text, event.text.text));
      return;
    default:
      return;
  }
}

}  // namespace rodovia::sdl
