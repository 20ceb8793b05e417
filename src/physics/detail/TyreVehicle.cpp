#include "physics/detail/TyreVehicle.h"

#include <algorithm>
#include <cmath>

#include "physics/detail/Tuning.h"

namespace rodovia::physics::detail {

namespace {

// The pairs of wheels on an axle, left first.
constexpr int kAxles[2][2] = {{kFrontLeft, kFrontRight}, {kRearLeft, kRearRight}};

btVector3 alongSurface(const btVector3& v, const btVector3& normal) {
  const btVector3 flat = v - normal * normal.dot(v);
  const btScalar length = flat.length();
  return length > SIMD_EPSILON ? flat / length : btVector3(0, 0, 0);
}

// Another car under a wheel takes the tyre's push back; static and kinematic ground does not.
btRigidBody* movableGround(const btWheelInfo& wheel) {
  btRigidBody* body =
      btRigidBody::upcast(static_cast<btCollisionObject*>(wheel.m_raycastInfo.m_groundObject));
  return body != nullptr && body->getInvMass() > 0 ? body : nullptr;
}

}  // namespace

void TyreVehicle::shareLoads(btScalar dt) {
  btRigidBody& chassis = *getRigidBody();
  for (int i = 0; i < getNumWheels(); ++i) {
    const btWheelInfo& w = m_wheelInfo[i];
    load_[i] = w.m_raycastInfo.m_isInContact ? std::max(w.m_wheelsSuspensionForce, 0.0f) : 0.0f;
  }
  const float perMetre = kAntiRoll / chassis.getInvMass();
  for (const auto& axle : kAxles) {
    const btWheelInfo& left = m_wheelInfo[axle[0]];
    const btWheelInfo& right = m_wheelInfo[axle[1]];
    if (!left.m_raycastInfo.m_isInContact || !right.m_raycastInfo.m_isInContact) continue;
    // The bar twists by the difference of the two springs' compressions and pushes the body up
    // on the compressed side, down on the other, with the same force at both tyres.
    const float twist =
        right.m_raycastInfo.m_suspensionLength - left.m_raycastInfo.m_suspensionLength;
    const float force = std::clamp(perMetre * twist, -load_[axle[0]], load_[axle[1]]);
    load_[axle[0]] += force;
    load_[axle[1]] -= force;
    const btVector3 com = chassis.getCenterOfMassPosition();
    chassis.applyImpulse(left.m_raycastInfo.m_contactNormalWS * force * dt,
                         left.m_raycastInfo.m_hardPointWS - com);
    chassis.applyImpulse(right.m_raycastInfo.m_contactNormalWS * -force * dt,
                         right.m_raycastInfo.m_hardPointWS - com);
  }
}

void TyreVehicle::updateFriction(btScalar dt) {
  shareLoads(dt);
  btRigidBody& chassis = *getRigidBody();
  const int wheels = getNumWheels();

  // The brakes share their total between the braked wheels by the load each carries, as a car's
  // brake balance does, so none locks before the others.
  int onGround = 0;
  float brakedLoad = 0, brakeTotal = 0;
  for (int i = 0; i < wheels; ++i) {
    const btWheelInfo& w = m_wheelInfo[i];
    if (!w.m_raycastInfo.m_isInContact) continue;
    ++onGround;
    if (w.m_engineForce == 0) {
      brakedLoad += load_[i];
      brakeTotal += w.m_brake;
    }
  }
  if (onGround == 0) return;

  struct Push {
    btVector3 forward, side, at;
    float along = 0, across = 0;
  };
  std::array<Push, kWheels> pushes{};
  const btVector3 com = chassis.getCenterOfMassPosition();
  for (int i = 0; i < wheels; ++i) {
    btWheelInfo& w = m_wheelInfo[i];
    w.m_skidInfo = 1;
    if (!w.m_raycastInfo.m_isInContact) continue;
    Push& p = pushes[i];
    const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
    // The axle, as Bullet keeps it: the wheel basis's right column turned about.
    p.side = alongSurface(-w.m_worldTransform.getBasis().getColumn(getRightAxis()), normal);
    p.forward = normal.cross(p.side);
    p.at = w.m_raycastInfo.m_contactPointWS;
    btVector3 velocity = chassis.getVelocityInLocalPoint(p.at - com);
    if (const btRigidBody* ground = movableGround(w))
      velocity -= ground->getVelocityInLocalPoint(p.at - ground->getCenterOfMassPosition());
    const float along = p.forward.dot(velocity);
    const float across = p.side.dot(velocity);
    // The largest impulse the tyre gives this step.
    const float grip = (i < 2 ? kFrontGrip : kRearGrip) * load_[i] * dt;

    // Driving, or rolling against the brake: the impulse that would stop the wheel's rolling
    // (the wheels on the ground share the chassis), held to what the brake gives.
    float longitudinal = 0;
    if (w.m_engineForce != 0) {
      longitudinal = w.m_engineForce * dt;
    } else {
      const float brake = brakedLoad > 0 ? brakeTotal * load_[i] / brakedLoad : w.m_brake;
      const float stop = -along / (chassis.computeImpulseDenominator(p.at, p.forward) * onGround);
      longitudinal = std::clamp(stop, -brake, brake);
    }
    const float longLimit = grip * kLongitudinalShare;
    longitudinal = std::clamp(longitudinal, -longLimit, longLimit);

    // Cornering: linear in the slip angle at first, levelling off at the grip; never more than
    // stops the sideways sliding (at walking pace the slip angle means little).
    const float slip = std::atan2(across, std::abs(along));
    float lateral = -grip * std::tanh(slip / kSlipAtPeakRad);
    const float stopSide = -across / (chassis.computeImpulseDenominator(p.at, p.side) * onGround);
    if (std::abs(lateral) > std::abs(stopSide)) lateral = stopSide;
    const float sideLimit = std::sqrt(std::max(grip * grip - longitudinal * longitudinal, 0.0f));
    lateral = std::clamp(lateral, -sideLimit, sideLimit);
    if (grip > 0) w.m_skidInfo = 1 - std::min(std::abs(slip) / (3 * kSlipAtPeakRad), 1.0f);
    p.along = longitudinal;
    p.across = lateral;
  }

  const btVector3 up = chassis.getCenterOfMassTransform().getBasis().getColumn(getUpAxis());
  for (int i = 0; i < wheels; ++i) {
    const btWheelInfo& w = m_wheelInfo[i];
    if (!w.m_raycastInfo.m_isInContact) continue;
    const Push& p = pushes[i];
    const btVector3 at = p.at - com;
    chassis.applyImpulse(p.forward * p.along, at);
    // The cornering force leans the body by its lever under the centre of mass.
    const btVector3 lever = at - up * (up.dot(at) * (1 - kRollLever));
    chassis.applyImpulse(p.side * p.across, lever);
    if (btRigidBody* ground = movableGround(w)) {
      const btVector3 groundAt = p.at - ground->getCenterOfMassPosition();
      ground->applyImpulse(-(p.forward * p.along + p.side * p.across), groundAt);
    }
  }
}

}  // namespace rodovia::physics::detail
