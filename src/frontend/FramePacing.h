#pragma once
// The window's clock: frames are due one period of the target frame rate apart, and the game is
// told how long the last frame really took, at most 0.1 s, so that a stall (a window dragged, a
// debugger) does not throw the world forward in one step.

#include <chrono>

namespace rodovia::frontend {

using Clock = std::chrono::steady_clock;

inline constexpr float kMaxFrameSeconds = 0.1f;
// The rate a game that set none runs at.
inline constexpr int kDefaultFrameRate = 60;

// The period of `framesPerSecond`; the default rate's for a rate of 0 or less (the platform's
// default, as the game asks with -1).
Clock::duration framePeriod(int framesPerSecond);
// When the next frame is due: one period after the last one was due, or now when the game has
// fallen behind by more than a period, so that lost time is not made up with a burst of frames.
Clock::time_point nextFrameDue(Clock::time_point lastDue, Clock::time_point now,
                               Clock::duration period);
// The frame time the game gets for a frame that took `elapsed`: in seconds, capped.
float cappedFrameTime(Clock::duration elapsed);
// The frame times of a recorded session: whole periods of the target frame rate, so that the
// script plays the session back exactly, changed only once the game's time has drifted a tenth
// of a second from the clock's, so that they run in long stretches of one value even where
// frames take a period and a half.
class SteadyFrameTime {
 public:
  // The frame time for a frame that took `measured` seconds (capped as cappedFrameTime caps).
  float next(float measured, int framesPerSecond);

  static constexpr double kSlack = 0.1;  // seconds the game may run behind or ahead

 private:
  int periods_ = 1;
  double drift_ = 0.0;  // the clock's time less the game's, so far
};

}  // namespace rodovia::frontend
