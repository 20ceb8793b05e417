#pragma once
// The frame statistics overlay: F3 shows it at the window's right edge, below the corner where
// the game's screens keep their settings and leave buttons, and F3 again hides it. It shows the
// last second or so of frames as they go: the median and 99th percentile of the frame time (the
// game's part and the drawing), the game's CPU time, and the draw calls of the world and of the UI.
// It takes no clicks and covers nothing of the game.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Overlay.h"
#include "ui/UiLayout.h"

namespace rodovia::ui {

// The latest frames, those that came within about a span of time, as the overlay shows them.
struct RecentFrames {
  std::size_t frames = 0;  // how many the figures are of
  double spanMs = 0.0;     // the time they took, intervals added up
  double medianMs = 0.0;   // frame time (game and drawing): median and 99th percentile
  double p99Ms = 0.0;
  double gameMs = 0.0;  // the game's part (CPU), median
  int drawCalls = 0;    // of the latest frame: the world's and the UI's
  int uiCalls = 0;
};

// The overlay's lines for `recent`.
std::vector<std::string> statsLines(const RecentFrames& recent);

// Where it is drawn: on the reference screen from the top-right corner, below its buttons and
// right of the top row of ad locks; the lines are sized to fit in it.
inline constexpr std::array<float, 4> kStatsRect{16.0f, 84.0f, 290.0f, 104.0f};
ScreenRect statsRect(int widthPx, int heightPx);

class StatsOverlay : public Overlay {
 public:
  // `recent` tells the figures of the last second or so of frames, whenever they are shown.
  explicit StatsOverlay(std::function<RecentFrames()> recent) : recent_(std::move(recent)) {}

  bool shown() const { return shown_; }

  bool handleEvent(const InputEvent& event) override;
  void draw(int width, int height) override;
  void addDrawnRects(std::vector<ScreenRect>& out) const override;

 private:
  std::function<RecentFrames()> recent_;
  bool shown_ = false;
  int width_ = 0, height_ = 0;  // of the window, as last drawn
};

}  // namespace rodovia::ui
