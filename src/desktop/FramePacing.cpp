#include "desktop/FramePacing.h"

#include <algorithm>

namespace rodovia::desktop {

Clock::duration framePeriod(int framesPerSecond) {
  const int rate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

Clock::time_point nextFrameDue(Clock::time_point lastDue, Clock::time_point now,
                               Clock::duration period) {
  const Clock::time_point due = lastDue + period;
  // With a 16 ms period and the last frame due at 100, 116 still stands at 130, but at 140 the
  // schedule restarts from now.
  return due + period < now ? now : due;
}

float cappedFrameTime(Clock::duration elapsed) {
  const float seconds = std::chrono::duration<float>(elapsed).count();
  return std::clamp(seconds, 0.0f, kMaxFrameSeconds);
}

}  // namespace rodovia::desktop
