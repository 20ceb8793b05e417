#pragma once
// The speed readout while a car is driven: the car's speed in km/h, large, at the bottom centre
// of the window, below the view's middle and clear of the corners' pedals and buttons.

#include <array>
#include <string>

#include "ui/UiLayout.h"

namespace rodovia::ui {

// On the reference screen, from the bottom edge's middle.
inline constexpr std::array<float, 4> kSpeedReadoutRect{0.0f, 20.0f, 230.0f, 76.0f};
ScreenRect speedReadoutRect(int widthPx, int heightPx);

// "57 km/h" for 15.8 m/s: whole km/h, rounded; a reversing car reads its speed too.
std::string speedReadoutText(float metresPerSecond);

}  // namespace rodovia::ui
