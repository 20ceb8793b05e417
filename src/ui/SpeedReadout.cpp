#include "ui/SpeedReadout.h"

#include <cmath>

namespace rodovia::ui {

ScreenRect speedReadoutRect(int widthPx, int heightPx) {
  return placeRect(Anchor::BottomRight, kSpeedReadoutRect, widthPx, heightPx);
}

std::string speedReadoutText(float metresPerSecond) {
  const float kmh = std::isfinite(metresPerSecond) ? std::fabs(metresPerSecond) * 3.6f : 0.0f;
  return std::to_string(std::lround(kmh)) + " km/h";
}

}  // namespace rodovia::ui
