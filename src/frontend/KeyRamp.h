#pragma once
// A control that a key moves gradually, as a foot on a pedal or hands on a wheel would: held, it
// travels from nothing to full in about a third of a second; let go, it comes back to nothing
// about as fast; pressed the other way, it goes back through nothing first. A tap is a touch of
// throttle or steering, not the whole of it.

namespace rodovia::frontend {

// How fast, in full travels (0 to 1) a second.
struct RampRates {
  float towards;  // while the key is held
  float back;     // back to nothing, let go or pressed the other way
};

// Key throttle and key steering reach full in 0.3 s and come back in 0.3 s.
inline constexpr RampRates kThrottleRamp{1.0f / 0.3f, 1.0f / 0.3f};
inline constexpr RampRates kSteerRamp{1.0f / 0.3f, 1.0f / 0.3f};

// One frame of `dt` seconds on from `now` (-1..1) towards `target` (-1, 0 or 1, or between):
// towards it at `rates.towards`, no further; when the target is nothing or the other side, back
// towards nothing at `rates.back`, never past it.
float rampTowards(float now, float target, float dt, RampRates rates);

}  // namespace rodovia::frontend
