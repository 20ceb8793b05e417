#pragma once
// The driving component on every drivable car: a raycast vehicle, a box chassis on four wheels.
// Enabled on an active object it is controlled: it takes the driving input (throttle, steer,
// brake) of whichever front end plays, and the car's object follows its chassis every physics
// step. Disabled it is parked: held by its brakes, still solid. While its object is inactive the
// car is out of the world; active again, it stands at rest where its object is.
//
// The object's position is the centre of the chassis box (at rest on level ground, about
// wheelRadius + suspensionRest + half the box's height above it, less the spring's sag). The box
// is `size`, or, while that is left at zero, the size of the Renderer on the same object, else
// 1.8 x 1 x 4.2 m. The wheels sit at the children named WheelFL, WheelFR, WheelRL and WheelRR
// (their positions are the wheel centres with the springs unloaded; left is the car's +X), which
// then follow the wheels' steering, spin and spring travel, or without them at the sides of the
// chassis, 60 % of its length apart.

#include <glm/vec3.hpp>

#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class VehicleController : public Component {
 public:
  static constexpr const char* typeName = "VehicleController";
  static void describe(Describer<VehicleController>& d) {
    d.field("massKg", &VehicleController::massKg);
    d.field("engineForceN", &VehicleController::engineForceN);
    d.field("brakeForceN", &VehicleController::brakeForceN);
    d.field("maxSteerDeg", &VehicleController::maxSteerDeg);
    d.field("wheelRadius", &VehicleController::wheelRadius);
    d.field("suspensionRest", &VehicleController::suspensionRest);
    d.field("size", &VehicleController::size);
  }

  // A small hatchback: 100 km/h from rest in about 11 s on level ground at full throttle.
  float massKg = 1000.0f;
  float engineForceN = 1700.0f;  // at each rear wheel at full throttle
  float brakeForceN = 2500.0f;   // at each wheel at full brake; also what holds it parked
  float maxSteerDeg = 42.0f;     // the front wheels at full lock at rest; less at speed
  float wheelRadius = 0.33f;
  float suspensionRest = 0.3f;       // the unloaded spring's length
  glm::vec3 size{0.0f, 0.0f, 0.0f};  // the chassis box; zero: the Renderer's size

  bool controlled() const { return enabled() && object().activeInWorld(); }
};

}  // namespace rodovia
