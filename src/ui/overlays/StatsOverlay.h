#pragma once
// The frame statistics overlay: F3 shows it in the window's top-right corner and F3 again hides
// it. It shows the last second or so of frames as they go: the median and 99th percentile of
// the frame time (the game's part and the drawing), the game's CPU time, and the draw calls of
// the world and of the UI. It takes no clicks and covers nothing of the game.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Overlay.h"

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

class StatsOverlay : public Overlay {
 public:
  // `recent` tells the figures of the last second or so of frames, whenever they are shown.
  explicit StatsOverlay(std::function<RecentFrames()> recent) : recent_(std::move(recent)) {}

  bool shown() const { return shown_; }

  bool handleEvent(const InputEvent& event) override;
  void draw(int width, int height) override;

 private:
  std::function<RecentFrames()> recent_;
  bool shown_ = false;
};

}  // namespace rodovia::ui
