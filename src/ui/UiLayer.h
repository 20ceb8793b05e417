#pragma once
// The game's UI in the window: every UI element active in the world, laid out from its rect and
// anchor on a 1280 x 720 reference screen, drawn with Dear ImGui; clicks and typing go to the
// runtime the way a scenario's click and type do.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/InputEvent.h"
#include "ui/UiFonts.h"
#include "ui/UiLayout.h"

namespace rodovia {
class Runtime;
}

namespace rodovia::ui {

class UiPictures;

// Told of every click and every change of a field's text as it reaches the game (at the start of
// the frame that takes it), with the object's path: what a recording of the session writes down.
struct UiWatch {
  std::function<void(const std::string& path)> clicked;
  std::function<void(const std::string& path, const std::string& text)> typed;  // the whole text
};

class UiLayer {
 public:
  // `pictures` (the UI back end's) outlives the layer.
  UiLayer(Runtime& runtime, UiPictures& pictures);
  ~UiLayer();
  UiLayer(const UiLayer&) = delete;
  UiLayer& operator=(const UiLayer&) = delete;

  // Takes the event when it belongs to the UI (a click on an element, typing into the focused
  // field, Ctrl+A choosing its text, Enter or Escape leaving it); false when the game's world
  // should see it (an Escape not taken closes the window). Fingers and the mouse on the pad
  // (while walking) and on the pedals and steering buttons (while driving) are watched (the UI
  // draws them) and left to the controls, which apply them. Clicks and typing reach the game
  // through the runtime's input queue, at the start of the next frame, as a scenario's do.
  // Needs the ImGui context, made before the first frame: the UI's fonts join its atlas.
  bool handleEvent(const InputEvent& event);
  // Between ImGui::NewFrame() and ImGui::Render(): lays out and draws every UI element active in
  // the world, for a window of this size in pixels; over them the pad while walking, or the
  // pedals, steering buttons and speed readout while a car is driven.
  void draw(int widthPx, int heightPx);
  // Window-pixel rectangle [x, y, w, h] of every clickable element, by object path, as laid out
  // in the last draw (for --ui-rects); the driving buttons too while shown ("Drive/Accelerator").
  std::vector<std::pair<std::string, std::array<int, 4>>> clickableRects() const;
  // Whether a clickable element, as laid out in the last draw, reaches into `rect` (window
  // pixels): what is drawn under the UI there would lie under a button.
  bool clickableOver(const ScreenRect& rect) const;
  // The window-pixel rectangle of every element drawn in the last draw, into `out` (emptied
  // first): where what is drawn under the UI would be hidden.
  void drawnAreas(std::vector<ScreenRect>& out) const;
  // The fonts the UI draws with, for what draws beside it.
  const UiFonts& fonts() const;
  // How many times the UI's pictures were put on the graphics card (first or changed), to tell a
  // picture changed in place from one that stayed.
  std::uint64_t pictureUploads() const;
  void watch(UiWatch watch);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace rodovia::ui
