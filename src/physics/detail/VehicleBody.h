#pragma once
// One car: a box chassis (its centre of mass lowered for stability) carried by Bullet's raycast
// vehicle. The vehicle is updated before each world step, not as an action after it: its brakes
// then see the pull of gravity of that same step and cancel it, so a parked car on a hill does
// not creep. It is updated only while the chassis is awake, so a parked car that has settled
// costs nothing until a contact wakes it.

#include <array>
#include <memory>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "physics/Params.h"
#include "physics/Pose.h"
#include "physics/detail/TyreVehicle.h"

namespace rodovia::physics::detail {

// Wheel rays that see static geometry and other cars, never their own chassis.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& self)
      : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& self_;
};

class VehicleBody {
 public:
  VehicleBody(btDynamicsWorld& world, const VehicleParams& params, const btTransform& pose,
              float gravity);
  ~VehicleBody();
  VehicleBody(const VehicleBody&) = delete;
  VehicleBody& operator=(const VehicleBody&) = delete;

  void setControlled(bool controlled);
  bool controlled() const { return controlled_; }
  void setInput(const DriveInput& input);
  // Gravity, drag, the driver's controls and the wheels' forces for the coming step, as changes
  // of the chassis' velocity that the world's step then carries out.
  void beforeStep(float dt);
  // Wheels brought up to where the chassis went; the last good place, from a car upright on all
  // four wheels on fixed ground; a car that has lain on its side or roof for a while put back
  // on its wheels where it lies. False when the car has left the world (see recover): below
  // the floor, not a number, or with nothing of the world under it for a moment.
  bool afterStep(float floorY);
  // Back at the last good place, at rest. Returns where it was lost.
  btVector3 recover();
  void place(const btTransform& pose);

  btTransform pose() const;  // the chassis centre
  btVector3 velocity() const { return chassis_->getLinearVelocity(); }
  float forwardSpeed() const;
  btTransform wheelTransform(int wheel) const;
  bool asleep() const { return chassis_->getActivationState() == ISLAND_SLEEPING; }
  const btRigidBody& chassis() const { return *chassis_; }

 private:
  void addWheels();
  void driveWheels(float dt, float forward);
  void holdWithBrakes(float dt, float share);
  void setBrakes(float front, float rear);
  void steer(float dt, float forward);
  float enginePull(float along, bool reverse) const;
  bool groundBelow(const btVector3& from) const;
  void right();

  btDynamicsWorld& world_;
  VehicleParams params_;
  float gravity_;
  btVector3 centreOfMass_;  // in the chassis frame
  btBoxShape box_;
  btCompoundShape shape_;
  std::unique_ptr<btRigidBody> chassis_;
  std::unique_ptr<WheelRaycaster> raycaster_;
  std::unique_ptr<TyreVehicle> vehicle_;

  bool controlled_ = false;
  DriveInput input_;
  float steering_ = 0.0f;       // the steering angle of a wheel midway between the front two:
                                // positive turns towards +X, as Bullet's
  float wheelbase_ = 0.0f;      // front axle to rear axle
  float frontTrack_ = 0.0f;     // between the front wheels' centres
  float power_ = 0.0f;          // the engine's, in watts, at each driven wheel
  float rideClearance_ = 0.0f;  // the chassis centre's height over the road, springs unloaded
  btTransform lastGood_;
  btVector3 lastFinite_;
  float stepSeconds_ = 0.0f;   // of the last step, as beforeStep was told
  btTransform castFrom_;       // the chassis before the last step, where its wheel rays began
  float lostSeconds_ = 0.0f;   // with no wheel down and no ground under it
  float stuckSeconds_ = 0.0f;  // on its side or roof with no wheel down
};

}  // namespace rodovia::physics::detail
