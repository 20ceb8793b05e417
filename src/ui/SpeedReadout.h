#pragma once
// The speed readout while a car is driven: the car's speed in km/h, large, in the bottom-right
// corner just above the pedals, where the eye goes with the right thumb. The bottom centre is no
// place for it: the workshop's buttons reach down there while a car is driven into it.

#include <array>
#include <string>

#include "ui/UiLayout.h"

namespace rodovia::ui {

// On the reference screen, from the bottom-right corner: as wide as the two pedals, above them.
inline constexpr std::array<float, 4> kSpeedReadoutRect{40.0f, 262.0f, 260.0f, 76.0f};
ScreenRect speedReadoutRect(int widthPx, int heightPx);

// "57 km/h" for 15.8 m/s: whole km/h, rounded; a reversing car reads its speed too.
std::string speedReadoutText(float metresPerSecond);

}  // namespace rodovia::ui
