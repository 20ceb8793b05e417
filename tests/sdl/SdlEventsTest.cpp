// SDL's events as the front end gets them: places in drawable pixels (fingers come as fractions
// of the window), a touch's mouse copy left out, buttons other than the left apart, keys by
// place or by what they say, Ctrl+V as a paste, Ctrl+A as a field's text chosen, and the
// window's close and focus.

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdl/SdlEvents.h"
#include "support/ScopedVariable.h"

namespace rodovia::sdl {
namespace {

using ui::InputEvent;
using ui::Key;
using Kind = InputEvent::Kind;

class SdlEvents : public ::testing::Test {
 protected:
  SdlEvents() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("events", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
  }
  ~SdlEvents() override {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  std::vector<InputEvent> translated(const SDL_Event& event) {
    std::vector<InputEvent> out;
    translateEvent(event, window_, out);
    return out;
  }

  SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) const {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }

  SDL_Event key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0) const {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }

  test::ScopedVariable video_{"SDL_VIDEODRIVER", "offscreen"};
  SDL_Window* window_ = nullptr;
};

TEST_F(SdlEvents, PointersArriveInDrawablePixelsAndATouchsMouseCopyIsLeftOut) {
  ASSERT_NE(window_, nullptr) << SDL_GetError();
  const auto down = translated(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, Kind::PointerDown);
  EXPECT_FLOAT_EQ(down[0].x, 100.0f);
  EXPECT_FLOAT_EQ(down[0].y, 50.0f);
  EXPECT_FALSE(down[0].finger.has_value());
  EXPECT_EQ(translated(mouse(SDL_MOUSEBUTTONUP, 1, 2))[0].kind, Kind::PointerUp);
  EXPECT_EQ(translated(mouse(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_RIGHT))[0].kind,
            Kind::OtherButton);

  SDL_Event copy = mouse(SDL_MOUSEBUTTONDOWN, 320, 90);
  copy.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(translated(copy).empty()) << "the finger itself comes as an event";

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.windowID = SDL_GetWindowID(window_);
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  const auto touched = translated(finger);
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0].kind, Kind::PointerDown);
  EXPECT_FLOAT_EQ(touched[0].x, 320.0f);
  EXPECT_FLOAT_EQ(touched[0].y, 90.0f);
  EXPECT_EQ(touched[0].finger, std::optional<std::int64_t>(7));
  finger.type = SDL_FINGERMOTION;
  EXPECT_EQ(translated(finger)[0].kind, Kind::PointerMove);
  finger.type = SDL_FINGERUP;
  EXPECT_EQ(translated(finger)[0].kind, Kind::PointerUp);
}

TEST_F(SdlEvents, KeysAreNamedByPlaceOrByWhatTheySay) {
  ASSERT_NE(window_, nullptr) << SDL_GetError();
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Key key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_W, SDLK_z, Key::W},  // the key at W's place on a French keyboard
      {SDL_SCANCODE_A, SDLK_a, Key::A},
      {SDL_SCANCODE_S, SDLK_s, Key::S},
      {SDL_SCANCODE_D, SDLK_d, Key::D},
      {SDL_SCANCODE_UP, SDLK_UP, Key::Up},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, Key::Left},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, Key::Space},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Escape},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, Key::Backspace},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, Key::Enter},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, Key::Enter},
      {SDL_SCANCODE_F3, SDLK_F3, Key::F3},
      {SDL_SCANCODE_Q, SDLK_q, Key::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    const auto down = translated(key(SDL_KEYDOWN, c.scancode, c.sym));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Kind::KeyDown);
    EXPECT_EQ(down[0].key, c.key);
    EXPECT_EQ(translated(key(SDL_KEYUP, c.scancode, c.sym))[0].kind, Kind::KeyUp);
  }
  SDL_Event held = key(SDL_KEYDOWN, SDL_SCANCODE_F3, SDLK_F3);
  held.key.repeat = 1;
  EXPECT_TRUE(translated(held)[0].repeat);
}

TEST_F(SdlEvents, TextKeepsItsSpacesAndCtrlVPastes) {
  ASSERT_NE(window_, nullptr) << SDL_GetError();
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, " a b ", sizeof typed.text.text);
  const auto text = translated(typed);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].kind, Kind::Text);
  EXPECT_EQ(text[0].text, " a b ");

  SDL_SetClipboardText("http://127.0.0.1/skin.png");
  const auto pasted = translated(key(SDL_KEYDOWN, SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL));
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(pasted[0].kind, Kind::KeyDown);
  EXPECT_EQ(pasted[1].kind, Kind::Paste);
  if (SDL_HasClipboardText()) {
    EXPECT_EQ(pasted[1].text, "http://127.0.0.1/skin.png");
  }
  EXPECT_EQ(translated(key(SDL_KEYDOWN, SDL_SCANCODE_V, SDLK_v)).size(), 1u) << "v alone types";
}

TEST_F(SdlEvents, CtrlAChoosesAFieldsTextByTheLetterTheKeySays) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool chooses;
  };
  const Case cases[] = {
      {"Ctrl+A", key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), true},
      {"the right Ctrl", key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL), true},
      {"A where a French keyboard has it", key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL),
       true},
      {"a alone types", key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a), false},
      {"Shift+A types", key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), false},
      {"Ctrl+A let go", key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), false},
      {"Ctrl+Q", key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q, KMOD_LCTRL), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto out = translated(c.event);
    ASSERT_EQ(out.size(), c.chooses ? 2u : 1u);
    EXPECT_EQ(out[0].kind, c.event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
    if (c.chooses) {
      EXPECT_EQ(out[1].kind, Kind::SelectAll);
    }
  }
}

TEST_F(SdlEvents, TheWindowsCloseAndTheSystemsQuitEndThePlayAndALostFocusIsTold) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(translated(quit)[0].kind, Kind::Quit);
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_EQ(translated(window)[0].kind, Kind::Quit);
  window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(translated(window)[0].kind, Kind::FocusLost);
  window.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_TRUE(translated(window).empty());
}

}  // namespace
}  // namespace rodovia::sdl
