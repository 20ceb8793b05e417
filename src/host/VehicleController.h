#pragma once
// The driving component on every drivable car. Enabling it gives the player control of that car
// (its driving model, camera and on-screen controls belong to the player front end); disabling it
// takes control away. Headless runs keep the flag and nothing else.

#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class VehicleController : public Component {
 public:
  static constexpr const char* typeName = "VehicleController";
  static void describe(Describer<VehicleController>& d) {
    d.field("massKg", &VehicleController::massKg);
    d.field("engineForceN", &VehicleController::engineForceN);
  }

  float massKg = 800.0f;
  float engineForceN = 2000.0f;  // on each driven wheel

  bool controlled() const { return enabled() && object().activeInWorld(); }
};

}  // namespace rodovia
