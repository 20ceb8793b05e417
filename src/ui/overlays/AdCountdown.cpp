#include "ui/overlays/AdCountdown.h"

#include <algorithm>
#include <cmath>

namespace rodovia::ui {

AdCountdown::AdCountdown(Kind kind, Seconds length)
    : kind_(kind),
      length_(std::max(length, Seconds(0))),
      phase_(kind == Kind::Rewarded ? Phase::Playing : Phase::Waiting) {}

bool AdCountdown::advance(Seconds elapsed) {
  if (phase_ != Phase::Playing && phase_ != Phase::Waiting) return false;
  // A frame's time is never negative; a clock that says so moves nothing.
  played_ += std::max(elapsed, Seconds(0));
  if (played_ < length_) return false;
  phase_ = Phase::Closable;
  if (kind_ != Kind::Rewarded) return false;
  earned_ = true;
  return true;
}

AdCountdown::Press AdCountdown::press() {
  switch (phase_) {
    case Phase::Playing:
      phase_ = Phase::Closed;
      return Press::Skipped;
    case Phase::Closable:
      phase_ = Phase::Closed;
      return Press::Closed;
    case Phase::Waiting:
    case Phase::Closed:
      return Press::Nothing;
  }
  return Press::Nothing;
}

AdCountdown::Seconds AdCountdown::left() const {
  return std::max(length_ - played_, Seconds(0));
}

int AdCountdown::secondsShown() const {
  return static_cast<int>(std::ceil(left().count()));
}

double AdCountdown::progress() const {
  if (length_ <= Seconds(0)) return 1.0;
  return std::clamp(played_ / length_, 0.0, 1.0);
}

}  // namespace rodovia::ui
