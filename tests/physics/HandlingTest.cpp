// How City's own cars drive, measured as a driver would on level ground, against what a small
// car does: its sprint, top speed, stopping distance and dive, turning circle, grip at the
// limit, body roll and a lane change. Every one of the twenty cars, on its own body's chassis
// and wheel places.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "physics/CityCar.h"
#include "physics/Handling.h"

namespace rodovia::physics::test {
namespace {

struct Figure {
  const char* what;
  std::function<float(Handling&)> measure;
  float low, high;
};

const Figure kSmallCar[] = {
    {"0-100 km/h, s", [](Handling& h) { return h.zeroTo100(); }, 9, 14},
    {"top speed, km/h", [](Handling& h) { return h.topSpeed(); }, 150, 200},
    {"braking from 100 km/h, m", [](Handling& h) { return h.brakeFrom100().metres; }, 30, 42},
    {"nose dive under full brakes, degrees", [](Handling& h) { return h.brakeFrom100().diveDeg; },
     0.3f, 5},
    {"turning circle at full lock, m", [](Handling& h) { return h.turningCircle(); }, 6, 10.5f},
    {"grip at full lock from 80 km/h, g", [](Handling& h) { return h.fullLockGrip(); }, 0.7f,
     1.05f},
    {"body roll, degrees per g", [](Handling& h) { return h.rollPerG(); }, 1, 9},
    // A 30 % steer each way at 63 km/h is a lane change, not a swerve across the road.
    {"lane change: heading swing, degrees", [](Handling& h) { return h.laneChange().headingDeg; },
     3, 15},
    {"lane change: sideways, m", [](Handling& h) { return h.laneChange().sideways; }, 1, 3.5f},
};

TEST(Handling, EveryCityCarDrivesLikeASmallCar) {
  for (int slot = 1; slot <= 20; ++slot) {
    const std::string name = "Car" + std::to_string(slot);
    SCOPED_TRACE(name);
    Handling car(cityCar(name));
    for (const Figure& f : kSmallCar) {
      const float value = f.measure(car);
      EXPECT_GE(value, f.low) << f.what;
      EXPECT_LE(value, f.high) << f.what;
    }
  }
}

}  // namespace
}  // namespace rodovia::physics::test
