#include "physics/detail/VehicleBody.h"

#include <algorithm>
#include <cmath>

#include "physics/detail/Groups.h"
#include "physics/detail/Tuning.h"

namespace rodovia::physics::detail {

namespace {

constexpr float kGravity = 9.81f;

// The closest hit along a wheel's ray, skipping its own chassis and anything without contact
// response.
class WheelRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& self)
      : ClosestRayResultCallback(from, to), self_(self) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kQueryMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &self_ && object->hasContactResponse() &&
           ClosestRayResultCallback::needsCollision(proxy);
  }

 private:
  const btCollisionObject& self_;
};

bool finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

std::array<btVector3, kWheels> cornerWheels(const VehicleParams& p) {
  const btVector3 half(p.size.x / 2, p.size.y / 2, p.size.z / 2);
  const btScalar front = half.z() * kCornerWheelbaseShare;
  // Left is +X: the car's right is its -X.
  return {btVector3(half.x(), -half.y(), front), btVector3(-half.x(), -half.y(), front),
          btVector3(half.x(), -half.y(), -front), btVector3(-half.x(), -half.y(), -front)};
}

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  WheelRay ray(from, to, self_);
  world_.rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

VehicleBody::VehicleBody(btDynamicsWorld& world, const VehicleParams& params,
                         const btTransform& pose, float gravity)
    : world_(world),
      params_(params),
      gravity_(gravity),
      centreOfMass_(0, -kCentreOfMassDrop * params.size.y / 2, 0),
      box_(btVector3(params.size.x / 2, params.size.y / 2, params.size.z / 2)),
      lastGood_(pose),
      lastFinite_(pose.getOrigin()) {
  // The body's origin is its centre of mass; the box sits above it.
  shape_.addChildShape(btTransform(btQuaternion::getIdentity(), -centreOfMass_), &box_);
  btVector3 inertia;
  box_.calculateLocalInertia(params.massKg, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(params.massKg, nullptr, &shape_, inertia);
  info.m_startWorldTransform = pose * btTransform(btQuaternion::getIdentity(), centreOfMass_);
  info.m_friction = 0.5f;
  info.m_restitution = 0.1f;
  info.m_angularDamping = 0.05f;
  chassis_ = std::make_unique<btRigidBody>(info);
  // Its gravity comes in beforeStep, ahead of the wheels.
  chassis_->setFlags(chassis_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  chassis_->setGravity(btVector3(0, 0, 0));
  world_.addRigidBody(chassis_.get(), kVehicleGroup, kVehicleMask);

  raycaster_ = std::make_unique<WheelRaycaster>(world_, *chassis_);
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<TyreVehicle>(tuning, chassis_.get(), raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  addWheels();
  place(pose);
}

VehicleBody::~VehicleBody() {
  world_.removeRigidBody(chassis_.get());
}

void VehicleBody::addWheels() {
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = kSuspensionStiffness;
  tuning.m_suspensionCompression = kDampingCompression;
  tuning.m_suspensionDamping = kDampingRelaxation;
  tuning.m_maxSuspensionTravelCm = params_.suspensionRest * 80.0f;
  tuning.m_maxSuspensionForce = params_.massKg * kGravity * 2.0f;

  std::array<btVector3, kWheels> centres = cornerWheels(params_);
  if (params_.wheelPositions) {
    for (int i = 0; i < kWheels; ++i) {
      const glm::vec3& c = (*params_.wheelPositions)[i];
      centres[i] = btVector3(c.x, c.y, c.z);
    }
  }
  // Axles point to the car's right (-X), so Bullet's rolling direction is +Z.
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  for (int i = 0; i < kWheels; ++i) {
    // The spring hangs from a point one rest length above the wheel's centre.
    const btVector3 hardPoint =
        centres[i] + btVector3(0, params_.suspensionRest, 0) - centreOfMass_;
    vehicle_->addWheel(hardPoint, down, axle, params_.suspensionRest, params_.wheelRadius, tuning,
                       i < 2);
  }
  // Unloaded, the wheels reach this far below the chassis centre.
  rideClearance_ = 0;
  for (const btVector3& c : centres)
    rideClearance_ = std::max(rideClearance_, params_.wheelRadius - c.y());
  wheelbase_ = std::max((centres[kFrontLeft].z() + centres[kFrontRight].z()) / 2 -
                            (centres[kRearLeft].z() + centres[kRearRight].z()) / 2,
                        0.1f);
  frontTrack_ = std::abs(centres[kFrontLeft].x() - centres[kFrontRight].x());
  // Enough power to hold the top speed against drag and rolling resistance, shared by the two
  // driven wheels.
  const float top = params_.topSpeedKmh / 3.6f;
  power_ = (kDrag * top * top + kRollingResistance * params_.massKg * kGravity) * top / 2;
}

void VehicleBody::setControlled(bool controlled) {
  controlled_ = controlled;
  if (controlled) {
    chassis_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Free to fall asleep once it has settled.
    chassis_->forceActivationState(ACTIVE_TAG);
    chassis_->setDeactivationTime(0);
  }
}

void VehicleBody::setInput(const DriveInput& input) {
  auto clamp = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
  input_ = {clamp(input.throttle), clamp(input.steer), input.brake};
}

float VehicleBody::forwardSpeed() const {
  const btVector3 forward = chassis_->getCenterOfMassTransform().getBasis().getColumn(2);
  return forward.dot(chassis_->getLinearVelocity());
}

void VehicleBody::setBrakes(float front, float rear) {
  vehicle_->setBrake(front, kFrontLeft);
  vehicle_->setBrake(front, kFrontRight);
  vehicle_->setBrake(rear, kRearLeft);
  vehicle_->setBrake(rear, kRearRight);
}

// Bullet's brake is the largest impulse a wheel may use in a step to stop its rolling.
void VehicleBody::holdWithBrakes(float dt, float share) {
  for (int i = 0; i < kWheels; ++i) vehicle_->applyEngineForce(0, i);
  setBrakes(params_.brakeForceN * share * dt, params_.brakeForceN * share * dt);
}

void VehicleBody::driveWheels(float dt, float forward) {
  const float rolling = kRollingResistance * params_.massKg * kGravity / kWheels * dt;
  const float throttle = input_.throttle;
  if (throttle == 0.0f) {
    // Left in gear: the rear wheels drag the engine round, every wheel rolls with resistance.
    for (int i = 0; i < kWheels; ++i) vehicle_->applyEngineForce(0, i);
    setBrakes(rolling, rolling + kEngineBraking * params_.engineForceN * dt);
    return;
  }
  if ((throttle > 0 && forward < -kReverseBelow) || (throttle < 0 && forward > kReverseBelow)) {
    holdWithBrakes(dt, std::abs(throttle));
    return;
  }
  const float force = throttle * enginePull(throttle > 0 ? forward : -forward, throttle < 0);
  vehicle_->applyEngineForce(0, kFrontLeft);
  vehicle_->applyEngineForce(0, kFrontRight);
  vehicle_->applyEngineForce(force, kRearLeft);
  vehicle_->applyEngineForce(force, kRearRight);
  // A driven wheel ignores its brake; the front ones roll with resistance.
  setBrakes(rolling, rolling);
}

// At each driven wheel, at full throttle: the engine's full force from rest, then its power once
// that is the lesser (force times speed is power), so the car pulls up to its top speed and no
// further; in reverse the pull fades to nothing at a fifth of that speed.
float VehicleBody::enginePull(float along, bool reverse) const {
  const float speed = std::max(along, 0.0f);
  const float top = params_.topSpeedKmh / 3.6f;
  if (reverse) return params_.engineForceN * std::clamp(1.0f - speed / (top * 0.2f), 0.0f, 1.0f);
  if (speed >= top) return 0;
  return std::min(params_.engineForceN, power_ / std::max(speed, 0.1f));
}

// The front wheels turn towards the driver's steer at a bounded rate, to a lock that falls with
// speed; the inner wheel turns further than the outer, each square to the turn's centre.
// Bullet's positive angle turns towards +X, the car's left, so the game's steer +1 (right) is a
// negative angle.
void VehicleBody::steer(float dt, float forward) {
  const float lock =
      params_.maxSteerDeg * SIMD_RADS_PER_DEG / (1 + std::abs(forward) / kSteerFadeSpeed);
  const float target = controlled_ ? -input_.steer * lock : steering_;
  const float rate = kSteerDegPerSecond * SIMD_RADS_PER_DEG * dt;
  steering_ += std::clamp(target - steering_, -rate, rate);
  float left = steering_, right = steering_;
  if (std::abs(steering_) > 1e-4f) {
    // The turn's centre on the rear axle's line, to the side the wheels point.
    const float radius = wheelbase_ / std::tan(std::abs(steering_));
    const float inner = std::atan(wheelbase_ / std::max(radius - frontTrack_ / 2, 0.01f));
    const float outer = std::atan(wheelbase_ / (radius + frontTrack_ / 2));
    const float sign = steering_ > 0 ? 1.0f : -1.0f;
    // Turning towards +X the left wheel (+X) is the inner one.
    left = sign * (steering_ > 0 ? inner : outer);
    right = sign * (steering_ > 0 ? outer : inner);
  }
  vehicle_->setSteeringValue(left, kFrontLeft);
  vehicle_->setSteeringValue(right, kFrontRight);
}

void VehicleBody::beforeStep(float dt) {
  stepSeconds_ = dt;
  castFrom_ = pose();
  if (!chassis_->isActive()) return;  // a settled parked car: nothing to do
  const float forward = forwardSpeed();
  if (!controlled_) {
    holdWithBrakes(dt, 1.0f);
  } else if (input_.brake) {
    holdWithBrakes(dt, 1.0f);
  } else {
    driveWheels(dt, forward);
  }
  steer(dt, forward);

  const btVector3 v = chassis_->getLinearVelocity();
  chassis_->applyCentralImpulse(
      (btVector3(0, -gravity_ * params_.massKg, 0) - kDrag * v.length() * v) * dt);
  vehicle_->updateVehicle(dt);
}

bool VehicleBody::afterStep(float floorY) {
  const float dt = stepSeconds_;
  const btVector3 at = pose().getOrigin();
  if (!finite(at)) return false;
  lastFinite_ = at;
  if (at.y() < floorY) return false;
  if (!chassis_->isActive()) return true;
  const btVector3 up = chassis_->getCenterOfMassTransform().getBasis().getColumn(1);
  // A place to come back to: upright with all four wheels on the world's fixed ground (not on
  // another car, nor on something that moves), remembered at every such step.
  bool onGround = up.y() >= kUprightCos;
  bool anyWheelDown = false, anyWheelOnItsFeet = false;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const btWheelInfo::RaycastInfo& ray = vehicle_->getWheelInfo(i).m_raycastInfo;
    const auto* ground = static_cast<const btCollisionObject*>(ray.m_groundObject);
    anyWheelDown = anyWheelDown || ray.m_isInContact;
    // A wheel of a car on its side can touch the road edgeways; that is no footing.
    anyWheelOnItsFeet =
        anyWheelOnItsFeet || (ray.m_isInContact && ray.m_contactNormalWS.dot(up) > kOnItsSideCos);
    onGround = onGround && ray.m_isInContact && ground != nullptr && ground->isStaticObject();
    // This also clears the wheel's contact, which the next update finds again.
    vehicle_->updateWheelTransform(i, false);
  }
  // The wheels' rays were cast from where the car stood before the step.
  if (onGround) lastGood_ = castFrom_;

  // With no wheel down and nothing of the world under it, the car has left the world.
  lostSeconds_ = anyWheelDown || groundBelow(at) ? 0.0f : lostSeconds_ + dt;
  if (lostSeconds_ >= kLostSeconds) return false;
  // On its side or roof with no wheel down for a while: back on its wheels where it lies.
  const bool stuck = !anyWheelOnItsFeet && up.y() < kOnItsSideCos;
  stuckSeconds_ = stuck ? stuckSeconds_ + dt : 0.0f;
  if (stuckSeconds_ >= kRightingSeconds) {
    right();
  } else if (stuck) {
    chassis_->activate();  // a parked car does not fall asleep on its roof
  }
  return true;
}

// Anything of the world within a long way straight down.
bool VehicleBody::groundBelow(const btVector3& from) const {
  btVehicleRaycaster::btVehicleRaycasterResult hit;
  const auto* object = static_cast<const btCollisionObject*>(
      raycaster_->castRay(from, from - btVector3(0, kGroundSearchDepth, 0), hit));
  return object != nullptr;
}

void VehicleBody::right() {
  const btTransform now = pose();
  // Facing the way it faced, level: its forward made horizontal, or, standing on its nose or
  // tail, its roof's direction.
  const btMatrix3x3& basis = now.getBasis();
  btVector3 facing = basis.getColumn(2);
  facing.setY(0);
  if (facing.length2() < 0.01f) {
    facing = basis.getColumn(1) * (basis.getColumn(2).y() > 0 ? -1.0f : 1.0f);
    facing.setY(0);
  }
  const float yaw = facing.length2() > 1e-6f ? std::atan2(facing.x(), facing.z()) : 0.0f;
  // Over the ground under it, high enough that its wheels hang clear, to settle from there.
  btVector3 at = now.getOrigin();
  btVehicleRaycaster::btVehicleRaycasterResult hit;
  const btVector3 above = at + btVector3(0, 2 * params_.size.y, 0);
  if (raycaster_->castRay(above, above - btVector3(0, kGroundSearchDepth, 0), hit) != nullptr)
    at.setY(hit.m_hitPointInWorld.y() + rideClearance_);
  place(btTransform(btQuaternion(btVector3(0, 1, 0), yaw), at));
}

btVector3 VehicleBody::recover() {
  const btVector3 lost = lastFinite_;
  place(lastGood_);
  return lost;
}

void VehicleBody::place(const btTransform& pose) {
  const btTransform body = pose * btTransform(btQuaternion::getIdentity(), centreOfMass_);
  chassis_->setWorldTransform(body);
  chassis_->setInterpolationWorldTransform(body);
  chassis_->setLinearVelocity(btVector3(0, 0, 0));
  chassis_->setAngularVelocity(btVector3(0, 0, 0));
  chassis_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  chassis_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  chassis_->clearForces();
  // Also undoes Bullet's switching off of a body whose bounds overflowed.
  setControlled(controlled_);
  world_.updateSingleAabb(chassis_.get());
  vehicle_->resetSuspension();
  steering_ = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    vehicle_->setSteeringValue(0, i);
    vehicle_->getWheelInfo(i).m_deltaRotation = 0;
    vehicle_->updateWheelTransform(i, false);
  }
  lastGood_ = pose;
  lastFinite_ = pose.getOrigin();
  lostSeconds_ = 0;
  stuckSeconds_ = 0;
}

btTransform VehicleBody::pose() const {
  return chassis_->getCenterOfMassTransform() *
         btTransform(btQuaternion::getIdentity(), -centreOfMass_);
}

btTransform VehicleBody::wheelTransform(int wheel) const {
  return vehicle_->getWheelInfo(wheel).m_worldTransform;
}

}  // namespace rodovia::physics::detail
