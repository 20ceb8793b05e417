#pragma once
// Free play starts at a middle quality level and finds its own floor: while the frames of a
// level's first second take longer, by their median, than a frame may at the game's frame rate
// (the game's part and the drawing, before the wait), the window drops one level, saying so in
// one line, and measures again. It never raises a level. The first frames of each level are not
// counted (programs and shadow maps are made then), and a level the player chooses meanwhile
// (the settings) ends it: the player's choice stands.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <utility>

#include "frontend/FrameTask.h"

namespace rodovia::frontend {

class FrameStats;

class QualityStepDown : public FrameTask {
 public:
  static constexpr std::size_t kWarmUpFrames = 3;
  static constexpr double kMeasuredMs = 1000.0;

  // `stats` is the player's, which outlives its parts; each step down is told on `notes`.
  QualityStepDown(const FrameStats& stats, std::ostream& notes) : stats_(stats), notes_(notes) {}

  // Told each level it steps down to (a recording of the session writes it down).
  void watch(std::function<void(int level)> watch) { watch_ = std::move(watch); }

  void step(Runtime& runtime) override;
  // Whether the level now is the one it keeps.
  bool settled() const { return settled_; }

 private:
  void measureFrom(int level);

  const FrameStats& stats_;
  std::ostream& notes_;
  std::function<void(int)> watch_;
  int level_ = -1;         // the level being measured; -1 before the first step
  std::size_t first_ = 0;  // its first frame that counts
  bool settled_ = false;
};

}  // namespace rodovia::frontend
