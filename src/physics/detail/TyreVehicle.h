#pragma once
// Bullet's raycast vehicle with the game's own tyres in place of its friction: each wheel's
// cornering force grows with its slip angle and levels off at the tyre's grip, and what the tyre
// spends on driving or braking comes out of the same grip (a friction circle). An anti-roll bar
// on each axle moves load from the lightly loaded wheel to the loaded one, so the body leans a
// few degrees in a corner rather than wallowing, and the tyres see the load they carry.
//
// Bullet's suspension, wheel rays, wheel spin and steering are used as they are; only the forces
// at the contact patches are this class's.

#include <array>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "physics/Params.h"

namespace rodovia::physics::detail {

class TyreVehicle : public btRaycastVehicle {
 public:
  TyreVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* raycaster)
      : btRaycastVehicle(tuning, chassis, raycaster) {}

  // The load on each wheel after the last update, in newtons, bars included.
  float load(int wheel) const { return load_[wheel]; }

 protected:
  void updateFriction(btScalar timeStep) override;

 private:
  void shareLoads(btScalar dt);

  std::array<float, kWheels> load_{};
};

}  // namespace rodovia::physics::detail
