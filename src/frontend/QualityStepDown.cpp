#include "frontend/QualityStepDown.h"

#include <chrono>
#include <ostream>
#include <sstream>

#include "engine/Runtime.h"
#include "frontend/FramePacing.h"
#include "frontend/FrameStats.h"

namespace rodovia::frontend {

void QualityStepDown::measureFrom(int level) {
  level_ = level;
  first_ = stats_.frames() + kWarmUpFrames;
}

void QualityStepDown::step(Runtime& runtime) {
  if (settled_) return;
  const int level = runtime.qualityLevel();
  if (level_ < 0) return measureFrom(level);
  if (level != level_) {
    settled_ = true;
    return;
  }
  if (stats_.frames() <= first_) return;
  const RecentFrames measured = stats_.since(first_);
  if (measured.spanMs < kMeasuredMs) return;

  const double budgetMs =
      std::chrono::duration<double, std::milli>(framePeriod(runtime.targetFrameRate())).count();
  if (measured.medianMs <= budgetMs || level == 0) {
    settled_ = true;
    return;
  }
  const auto levels = runtime.qualityLevels();
  runtime.setQualityLevel(level - 1);
  std::ostringstream line;
  line.setf(std::ios::fixed);
  line.precision(1);
  line << "rodovia play: frames take " << measured.medianMs << " ms at \""
       << levels[static_cast<std::size_t>(level)].name << "\", more than the " << budgetMs
       << " ms a frame has: \"" << levels[static_cast<std::size_t>(level - 1)].name
       << "\" from now on (--quality N keeps a level)\n";
  notes_ << line.str();
  if (watch_) watch_(level - 1);
  measureFrom(level - 1);
}

}  // namespace rodovia::frontend
