#include "frontend/KeyRamp.h"

#include <algorithm>

namespace rodovia::frontend {

float rampTowards(float now, float target, float dt, RampRates rates) {
  if (target == 0.0f || target * now < 0.0f) {
    // Letting go, or pressing the other way, first brings the control back to nothing.
    const float step = rates.back * dt;
    return now > 0.0f ? std::max(0.0f, now - step) : std::min(0.0f, now + step);
  }
  const float step = rates.towards * dt;
  return target > now ? std::min(target, now + step) : std::max(target, now - step);
}

}  // namespace rodovia::frontend
