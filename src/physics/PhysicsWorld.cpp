#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <glm/common.hpp>

#include "host/Rotation.h"

#include "physics/Validation.h"
#include "physics/detail/CharacterBody.h"
#include "physics/detail/ChassisOverlap.h"
#include "physics/detail/Convert.h"
#include "physics/detail/Slots.h"
#include "physics/detail/SphereQueries.h"
#include "physics/detail/StaticCollider.h"
#include "physics/detail/VehicleBody.h"

namespace rodovia::physics {

using detail::toBt;
using detail::toGlm;
using detail::toPose;

namespace {

// Throws with the first problem only. The add calls run this before making the body, so a refused
// add leaves the world as it was.
template <class Params>
void refuseProblems(const Params& params, const char* kind) {
  const std::vector<std::string> problems = problemsOf(params);
  if (!problems.empty())
    throw std::invalid_argument(std::string("physics: ") + kind + ": " + problems.front());
}

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void refuseBadFeet(const glm::vec3& feet) {
  if (!finite(feet)) throw std::invalid_argument("physics: a position must be finite");
}

// The rotation need not be of unit length, but one near zero has no direction to normalise to. A
// NaN in any of its components makes the length NaN, so the one test on length covers all four.
void refuseBadPose(const Pose& pose) {
  const glm::quat& q = pose.rotation;
  const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (!finite(pose.position) || !std::isfinite(length) || length < 1e-6f)
    throw std::invalid_argument("physics: a pose must be finite, with a rotation of some length");
}

btTransform poseOf(const detail::CharacterBody& character) {
  return btTransform(character.facing(), character.feet());
}

// Between two poses by `share` (0 at `before`, 1 at `now`): positions linearly, rotations along
// the shorter arc.
Pose between(const btTransform& before, const btTransform& now, float share) {
  return {glm::mix(toGlm(before.getOrigin()), toGlm(now.getOrigin()), share),
          nlerp(toGlm(before.getRotation()), toGlm(now.getRotation()), share)};
}

// Each body's pose at the step before the last, by slot.
template <class IdT>
void keepBefore(std::vector<btTransform>& before, IdT id, const btTransform& pose) {
  if (id.index >= before.size()) before.resize(id.index + 1, btTransform::getIdentity());
  before[id.index] = pose;
}

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(const WorldSettings& s)
      : settings(s),
        dispatcher(&configuration),
        world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0, -settings.gravity, 0));
    // Static geometry never moves and a sleeping car stays put, so only bodies awake have their
    // bounds brought up to date each step; what is placed by hand updates its own.
    world.setForceUpdateAllAabbs(false);
  }

  // `left`: the steps of this frame still to run, this one included; colliders that move go that
  // share of their way, carrying the characters that stand on them.
  void singleStep(int left) {
    const auto dt = static_cast<float>(kStepSeconds);
    // Before a platform carries them: a character is drawn from where it stood.
    characters.forEach([&](CharacterId id, detail::CharacterBody& c) {
      keepBefore(charactersBefore, id, poseOf(c));
    });
    colliders.forEach([&](ColliderId, detail::StaticCollider& collider) {
      if (!collider.moving()) return;
      const btTransform moved = collider.advance(btScalar(1) / btScalar(left), dt);
      characters.forEach(
          [&](CharacterId, detail::CharacterBody& c) { c.carry(collider.body(), moved); });
    });
    vehicles.forEach([&](VehicleId id, detail::VehicleBody& v) {
      keepBefore(vehiclesBefore, id, v.pose());
      v.beforeStep(dt);
    });
    // One step of exactly dt: Bullet's own accumulator is not used.
    world.stepSimulation(dt, 0, dt);
    characters.forEach(
        [&](CharacterId, detail::CharacterBody& c) { c.step(world, dt, settings.gravity); });
    // What is put back is drawn where it now stands, not sliding there from where it was lost.
    vehicles.forEach([&](VehicleId id, detail::VehicleBody& v) {
      if (v.afterStep(settings.floorY)) return;
      const btVector3 lost = v.recover();
      keepBefore(vehiclesBefore, id, v.pose());
      recoveries.push_back({id, toGlm(lost), toGlm(v.pose().getOrigin())});
    });
    characters.forEach([&](CharacterId id, detail::CharacterBody& c) {
      if (c.afterStep(settings.floorY)) return;
      const btVector3 lost = c.recover();
      keepBefore(charactersBefore, id, poseOf(c));
      recoveries.push_back({id, toGlm(lost), toGlm(c.feet())});
    });
  }

  WorldSettings settings;
  // Bullet's world and what it is built from, in the order they must be made.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

  // Declared after the world, so they leave it before it goes.
  detail::Slots<detail::StaticCollider, ColliderId> colliders{"collider"};
  detail::Slots<detail::VehicleBody, VehicleId> vehicles{"vehicle"};
  detail::Slots<detail::CharacterBody, CharacterId> characters{"character"};

  // The share of a step that the time left over makes: how far the picture has come from the
  // step before the last towards the last.
  float drawnShare() const {
    return static_cast<float>(std::clamp(accumulated / kStepSeconds, 0.0, 1.0));
  }

  double accumulated = 0;
  std::vector<Recovery> recoveries;
  // Each body's pose before the last step (or where it was last placed), by slot: what it is
  // drawn from.
  std::vector<btTransform> vehiclesBefore;
  std::vector<btTransform> charactersBefore;
};

PhysicsWorld::PhysicsWorld(const WorldSettings& settings)
    : impl_(std::make_unique<Impl>(settings)) {}
// The destructor and moves are defaulted here because unique_ptr needs the complete Impl. A
// moved-from world has no Impl, so it may only be destroyed or assigned to.
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

int PhysicsWorld::step(float frameSeconds) {
  if (std::isfinite(frameSeconds) && frameSeconds > 0) impl_->accumulated += frameSeconds;
  // A frame of exactly one step's length, in float, is one step, not none.
  constexpr double kSlack = 1e-7;
  int due = 0;
  for (double left = impl_->accumulated;
       left + kSlack >= kStepSeconds && due < impl_->settings.maxStepsPerFrame;
       left -= kStepSeconds)
    ++due;
  int steps = 0;
  while (steps < due) {
    impl_->singleStep(due - steps);
    impl_->accumulated -= kStepSeconds;
    ++steps;
  }
  // A frame too long to catch up with drops the time it could not run, rather than carrying
  // it into the frames after.
  if (impl_->accumulated + kSlack >= kStepSeconds)
    impl_->accumulated = std::fmod(impl_->accumulated, kStepSeconds);
  return steps;
}

double PhysicsWorld::leftover() const {
  return std::max(impl_->accumulated, 0.0);
}

std::vector<Recovery> PhysicsWorld::takeRecoveries() {
  // Moving the list out empties the world's own, so each recovery is handed over once.
  return std::move(impl_->recoveries);
}

ColliderId PhysicsWorld::addCollider(const ColliderParams& params, const Pose& pose) {
  refuseProblems(params, "collider");
  refuseBadPose(pose);
  return impl_->colliders.add(
      std::make_unique<detail::StaticCollider>(impl_->world, params, toBt(pose)));
}

void PhysicsWorld::moveCollider(ColliderId id, const Pose& pose) {
  refuseBadPose(pose);
  impl_->colliders.at(id).moveTo(toBt(pose));
}

void PhysicsWorld::remove(ColliderId id) {
  impl_->colliders.take(id);
}

VehicleId PhysicsWorld::addVehicle(const VehicleParams& params, const Pose& pose) {
  refuseProblems(params, "vehicle");
  refuseBadPose(pose);
  const VehicleId id = impl_->vehicles.add(std::make_unique<detail::VehicleBody>(
      impl_->world, params, toBt(pose), impl_->settings.gravity));
  keepBefore(impl_->vehiclesBefore, id, impl_->vehicles.at(id).pose());
  return id;
}

void PhysicsWorld::remove(VehicleId id) {
  impl_->vehicles.take(id);
}

void PhysicsWorld::setControlled(VehicleId id, bool controlled) {
  detail::VehicleBody& vehicle = impl_->vehicles.at(id);
  // Acts only on a change, so a caller may repeat the same state every frame without setting the
  // vehicle up anew.
  if (vehicle.controlled() != controlled) vehicle.setControlled(controlled);
}

bool PhysicsWorld::controlled(VehicleId id) const {
  return impl_->vehicles.at(id).controlled();
}

void PhysicsWorld::setInput(VehicleId id, const DriveInput& input) {
  impl_->vehicles.at(id).setInput(input);
}

void PhysicsWorld::place(VehicleId id, const Pose& pose) {
  refuseBadPose(pose);
  detail::VehicleBody& vehicle = impl_->vehicles.at(id);
  vehicle.place(toBt(pose));
  keepBefore(impl_->vehiclesBefore, id, vehicle.pose());
}

Pose PhysicsWorld::pose(VehicleId id) const {
  return toPose(impl_->vehicles.at(id).pose());
}

Pose PhysicsWorld::drawnPose(VehicleId id) const {
  const detail::VehicleBody& vehicle = impl_->vehicles.at(id);
  return between(impl_->vehiclesBefore[id.index], vehicle.pose(), impl_->drawnShare());
}

glm::vec3 PhysicsWorld::velocity(VehicleId id) const {
  return toGlm(impl_->vehicles.at(id).velocity());
}

float PhysicsWorld::forwardSpeed(VehicleId id) const {
  return impl_->vehicles.at(id).forwardSpeed();
}

Pose PhysicsWorld::wheelPose(VehicleId id, Wheel wheel) const {
  return toPose(impl_->vehicles.at(id).wheelTransform(wheel));
}

Pose PhysicsWorld::wheelLocalPose(VehicleId id, Wheel wheel) const {
  const detail::VehicleBody& vehicle = impl_->vehicles.at(id);
  // The inverse of the car's pose takes its place and turn out of the wheel's: for an unturned car
  // at x = 10, a wheel at x = 10.9 gives a local x of 0.9.
  return toPose(vehicle.pose().inverse() * vehicle.wheelTransform(wheel));
}

bool PhysicsWorld::asleep(VehicleId id) const {
  return impl_->vehicles.at(id).asleep();
}

CharacterId PhysicsWorld::addCharacter(const CharacterParams& params, const glm::vec3& feet) {
  refuseProblems(params, "character");
  refuseBadFeet(feet);
  const CharacterId id =
      impl_->characters.add(std::make_unique<detail::CharacterBody>(params, toBt(feet)));
  keepBefore(impl_->charactersBefore, id, poseOf(impl_->characters.at(id)));
  return id;
}

void PhysicsWorld::remove(CharacterId id) {
  impl_->characters.take(id);
}

// The vector's y is world Z. Only lengths above 1 are scaled: (3, 4) becomes (0.6, 0.8), while
// (0.3, 0.4) stays and walks at half speed. A non-finite direction counts as standing still, so it
// cannot spoil the character's position.
void PhysicsWorld::setWalk(CharacterId id, const glm::vec2& directionXZ) {
  glm::vec2 d =
      std::isfinite(directionXZ.x) && std::isfinite(directionXZ.y) ? directionXZ : glm::vec2(0.0f);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length > 1.0f) d /= length;
  impl_->characters.at(id).setWalk(btVector3(d.x, 0, d.y));
}

void PhysicsWorld::setShown(CharacterId id, bool shown) {
  impl_->characters.at(id).setShown(shown);
}

bool PhysicsWorld::shown(CharacterId id) const {
  return impl_->characters.at(id).shown();
}

void PhysicsWorld::place(CharacterId id, const glm::vec3& feet) {
  refuseBadFeet(feet);
  detail::CharacterBody& character = impl_->characters.at(id);
  character.place(toBt(feet));
  keepBefore(impl_->charactersBefore, id, poseOf(character));
}

Pose PhysicsWorld::pose(CharacterId id) const {
  const detail::CharacterBody& character = impl_->characters.at(id);
  return {toGlm(character.feet()), toGlm(character.facing())};
}

Pose PhysicsWorld::drawnPose(CharacterId id) const {
  const detail::CharacterBody& character = impl_->characters.at(id);
  return between(impl_->charactersBefore[id.index], poseOf(character), impl_->drawnShare());
}

bool PhysicsWorld::onGround(CharacterId id) const {
  return impl_->characters.at(id).onGround();
}

float PhysicsWorld::castSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                               std::optional<VehicleId> through) const {
  if (!finite(from) || !finite(to) || !(radius > 0)) return 1.0f;
  const btCollisionObject* passed = through ? &impl_->vehicles.at(*through).chassis() : nullptr;
  return detail::castSphere(impl_->world, toBt(from), toBt(to), radius, passed);
}

bool PhysicsWorld::sphereTouches(const glm::vec3& centre, float radius,
                                 std::optional<VehicleId> through) const {
  if (!finite(centre) || !(radius > 0)) return false;
  const btCollisionObject* passed = through ? &impl_->vehicles.at(*through).chassis() : nullptr;
  return detail::sphereTouches(impl_->world, toBt(centre), radius, passed);
}

std::optional<VehicleId> PhysicsWorld::vehicleInside(const VehicleParams& params,
                                                     const Pose& pose) const {
  refuseBadPose(pose);
  constexpr btScalar kTouching = 0.01f;
  const btCollisionObject* chassis =
      detail::chassisInside(impl_->world, toBt(pose), toBt(params.size * 0.5f), kTouching);
  if (chassis == nullptr) return std::nullopt;
  std::optional<VehicleId> found;
  impl_->vehicles.forEach([&](VehicleId id, detail::VehicleBody& v) {
    if (&v.chassis() == chassis) found = id;
  });
  return found;
}

std::size_t PhysicsWorld::contactPairs() const {
  // A manifold is kept for every pair whose bounds overlap (a car over the ground plane has
  // one); the pairs in contact are those with points in it.
  std::size_t pairs = 0;
  for (int i = 0; i < impl_->dispatcher.getNumManifolds(); ++i)
    if (impl_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++pairs;
  return pairs;
}

std::size_t PhysicsWorld::colliderCount() const {
  return impl_->colliders.size();
}
std::size_t PhysicsWorld::vehicleCount() const {
  return impl_->vehicles.size();
}
std::size_t PhysicsWorld::characterCount() const {
  return impl_->characters.size();
}

}  // namespace rodovia::physics
