#pragma once
// What the window does with one full-screen ad, from the moment it comes up until the player
// closes it, kept apart from drawing so that its rules can be checked on their own:
//
// - an interstitial waits `length` before its close button appears;
// - a rewarded video counts `length` down; at its end the reward is earned, once, and the close
//   button appears. Until then the player may skip the video, which closes it and earns nothing,
//   however long it then stays on screen.
//
// Time is the game's: each step adds the frame's time.

#include <chrono>

namespace rodovia::ui {

class AdCountdown {
 public:
  enum class Kind { Interstitial, Rewarded };
  enum class Phase {
    Playing,   // a rewarded video still running: it can be skipped
    Waiting,   // an interstitial before its close button
    Closable,  // the close button is up
    Closed,    // the player closed or skipped it
  };
  // What a press on the button did.
  enum class Press { Nothing, Closed, Skipped };
  using Seconds = std::chrono::duration<double>;

  AdCountdown(Kind kind, Seconds length);

  // The frame's time passes on screen. True exactly once: at the step where a rewarded video
  // reaches its end, which is when its reward is earned.
  bool advance(Seconds elapsed);
  // The player presses the ad's button: the close button, or the skip button of a video still
  // playing. An interstitial still waiting has no button, and a closed ad none either.
  Press press();

  Kind kind() const { return kind_; }
  Phase phase() const { return phase_; }
  bool earned() const { return earned_; }
  // Whether a button is on screen to press.
  bool hasButton() const { return phase_ == Phase::Playing || phase_ == Phase::Closable; }
  // What is left of the video, or of the wait for the close button; zero after it.
  Seconds left() const;
  // Whole seconds left, as the screen counts them: 2.1 s left shows as 3.
  int secondsShown() const;
  // The part of the video (or of the wait) behind, from 0 to 1.
  double progress() const;

 private:
  Kind kind_;
  Seconds length_;
  Seconds played_{0};
  Phase phase_;
  bool earned_ = false;
};

}  // namespace rodovia::ui
