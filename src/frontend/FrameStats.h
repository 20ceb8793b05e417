#pragma once
// What --stats prints when the window closes: how long frames took to make (the game's part and
// the drawing, before the wait for the next one), how far apart they came, the CPU time of the
// game's own part of a frame, the draw calls a frame, and the memory the process holds. The
// statistics overlay (F3) shows the same of the last second or so as it goes.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "ui/overlays/StatsOverlay.h"

namespace rodovia::frontend {

using ui::RecentFrames;

// The sample at fraction `q` (0.5 the median, 0.99 the 99th percentile) of `samples`, by
// nearest rank; 0 for none. Reorders `samples`.
double percentile(std::vector<double>& samples, double q);
// Resident memory now and at its peak, in bytes (Linux's /proc/self/status); 0 when unknown.
std::uint64_t residentBytes();
std::uint64_t peakResidentBytes();

class FrameStats {
 public:
  void addFrame(double workMs, double intervalMs, double gameCpuMs, int drawCalls, int uiCalls);
  std::size_t frames() const { return work_.size(); }
  // The latest frames back to the first whose intervals reach `spanMs` together (all of them
  // when they do not).
  RecentFrames recent(double spanMs = 1000.0) const;
  // The frames from the one numbered `first` (0 the first of all) to the latest.
  RecentFrames since(std::size_t first) const;
  // `width` x `height`, and the quality level by name, say what was measured.
  void print(std::ostream& out, int width, int height, const char* quality) const;

 private:
  std::vector<double> work_, interval_, gameCpu_, drawCalls_, uiCalls_;
};

}  // namespace rodovia::frontend
