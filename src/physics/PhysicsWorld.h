#pragma once
// One scene's physics: static colliders, raycast vehicles and walking characters in a Bullet
// world (single precision) that steps at a fixed 1/60 s. The frame's time goes into an
// accumulator and whole steps come out of it, at most eight a frame; the same calls in the same
// order give the same poses, in any number of worlds.
//
// A vehicle is controlled (it takes its DriveInput) or parked: held by its brakes, still solid,
// and asleep once it has settled, so a parked car costs nothing until something touches it.
// Characters are swept capsules moved by their walking input; they are not bodies of the world,
// so cars do not strike them, but they stop at cars and buildings.
//
// A vehicle or character that leaves the world (below the floor height, or a position that is no
// longer a number) is put back at its last good place on the ground, at rest, and the world
// keeps a Recovery for the caller to report.

#include <array>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "physics/Ids.h"
#include "physics/Params.h"
#include "physics/Pose.h"

namespace rodovia::physics {

struct WorldSettings {
  float gravity = 9.81f;     // m/s², downwards
  float floorY = -50.0f;     // below this a body has left the world
  int maxStepsPerFrame = 8;  // a slower frame drops the rest of its time
};

// A body that left the world and was put back.
struct Recovery {
  std::variant<VehicleId, CharacterId> body;
  glm::vec3 lostAt{0.0f};  // where it was below the floor, or its last position that was a number
  glm::vec3 putAt{0.0f};   // where it stands again
};

class PhysicsWorld {
 public:
  static constexpr double kStepSeconds = 1.0 / 60.0;

  explicit PhysicsWorld(const WorldSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;

  // Adds the frame's time and runs the whole steps it makes up; returns how many ran.
  int step(float frameSeconds);
  // The frame time not yet stepped, in seconds: from 0 up to one step.
  double leftover() const;
  // What has been put back since the last call, oldest first.
  std::vector<Recovery> takeRecoveries();

  // Every add refuses parameters with problems (see Validation.h) and a pose that is not finite
  // with std::invalid_argument; every other call refuses a handle that names nothing.
  ColliderId addCollider(const ColliderParams& params, const Pose& pose);
  void remove(ColliderId id);
  // A moving platform: the collider goes to `pose` over the steps of the next frame, evenly, and
  // a character standing on it goes with it (a car on it is carried by its contacts). From its
  // first move it is a kinematic body of the world.
  void moveCollider(ColliderId id, const Pose& pose);

  VehicleId addVehicle(const VehicleParams& params, const Pose& pose);
  void remove(VehicleId id);
  // A vehicle starts parked.
  void setControlled(VehicleId id, bool controlled);
  bool controlled(VehicleId id) const;
  // Kept until changed; ignored while parked.
  void setInput(VehicleId id, const DriveInput& input);
  // At rest at `pose` (the chassis centre), wheels unloaded; it settles from there.
  void place(VehicleId id, const Pose& pose);
  Pose pose(VehicleId id) const;
  // Where it is drawn this frame: between its poses at the last two steps, by the share of a
  // step left over (the picture runs a step behind, moving as smoothly as the frames come). A
  // body placed by hand or put back is drawn where it now stands, not sliding there.
  Pose drawnPose(VehicleId id) const;
  glm::vec3 velocity(VehicleId id) const;
  float forwardSpeed(VehicleId id) const;  // m/s along its forward axis, negative in reverse
  // Each wheel's centre and rotation (steering and rolling), in the world and in the car's own
  // frame (for wheel objects that are children of the car).
  Pose wheelPose(VehicleId id, Wheel wheel) const;
  Pose wheelLocalPose(VehicleId id, Wheel wheel) const;
  bool asleep(VehicleId id) const;

  CharacterId addCharacter(const CharacterParams& params, const glm::vec3& feet);
  void remove(CharacterId id);
  // Towards world (X, Z); a longer vector than 1 is shortened to 1. Kept until changed.
  void setWalk(CharacterId id, const glm::vec2& directionXZ);
  // A hidden character stands still and stops nothing; shown again it carries on from there.
  void setShown(CharacterId id, bool shown);
  bool shown(CharacterId id) const;
  // At rest with its feet at `feet`; it falls from there if nothing is under it.
  void place(CharacterId id, const glm::vec3& feet);
  // Feet position; the rotation turns its forward (+Z) towards the direction it walks, two
  // turns a second at most.
  Pose pose(CharacterId id) const;
  // As for a vehicle: its feet and facing between the last two steps.
  Pose drawnPose(CharacterId id) const;
  bool onGround(CharacterId id) const;

  // For the cameras, against static geometry and cars: how far a sphere of `radius` gets from
  // `from` towards `to` before it touches one (a fraction of the way, 1 when it is clear), and
  // whether a sphere there overlaps one. The car `through` is no obstacle to either.
  float castSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                   std::optional<VehicleId> through = {}) const;
  bool sphereTouches(const glm::vec3& centre, float radius,
                     std::optional<VehicleId> through = {}) const;

  // The vehicle whose chassis a vehicle of `params` at `pose` would sink into (by more than a
  // centimetre: cars parked side by side may touch), or nothing; for whoever places cars.
  std::optional<VehicleId> vehicleInside(const VehicleParams& params, const Pose& pose) const;
  // The pairs of bodies in contact after the last step: what its collision work grows with.
  std::size_t contactPairs() const;

  std::size_t colliderCount() const;
  std::size_t vehicleCount() const;
  std::size_t characterCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rodovia::physics
