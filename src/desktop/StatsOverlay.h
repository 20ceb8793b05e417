#pragma once
// The frame statistics overlay: F3 shows it in the window's top-right corner and F3 again hides
// it. It shows the last second or so of frames as they go: the median and 99th percentile of
// the frame time (the game's part and the drawing), the game's CPU time, and the draw calls of
// the world and of the UI. It takes no clicks and covers nothing of the game.

#include <string>
#include <vector>

#include "desktop/FrameStats.h"
#include "desktop/PlayerPart.h"

namespace rodovia::desktop {

// The overlay's lines for `recent`.
std::vector<std::string> statsLines(const RecentFrames& recent);

class StatsOverlay : public PlayerPart {
 public:
  // `stats` is the player's, which outlives its parts.
  explicit StatsOverlay(const FrameStats& stats) : stats_(stats) {}

  bool shown() const { return shown_; }

  bool handleEvent(const SDL_Event& event) override;
  void draw(int width, int height) override;

 private:
  const FrameStats& stats_;
  bool shown_ = false;
};

}  // namespace rodovia::desktop
