#include "frontend/FramePacing.h"

#include <algorithm>
#include <cmath>

namespace rodovia::frontend {

Clock::duration framePeriod(int framesPerSecond) {
  const int rate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

Clock::time_point nextFrameDue(Clock::time_point lastDue, Clock::time_point now,
                               Clock::duration period) {
  const Clock::time_point due = lastDue + period;
  return due + period < now ? now : due;
}

float cappedFrameTime(Clock::duration elapsed) {
  const float seconds = std::chrono::duration<float>(elapsed).count();
  return std::clamp(seconds, 0.0f, kMaxFrameSeconds);
}

float SteadyFrameTime::next(float measured, int framesPerSecond) {
  const int rate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
  const int most = std::max(1, static_cast<int>(std::ceil(kMaxFrameSeconds * rate - 1e-4f)));
  if (drift_ >= kSlack && periods_ < most) ++periods_;
  if (drift_ <= -kSlack && periods_ > 1) --periods_;
  const float dt = static_cast<float>(periods_) / static_cast<float>(rate);
  drift_ =
      std::clamp(drift_ + static_cast<double>(measured) - static_cast<double>(dt), -kSlack, kSlack);
  return dt;
}

}  // namespace rodovia::frontend
