#pragma once
// A physics world for tests: level ground, helpers to drop cars and a walker onto it, to add
// boxes, and to run it for some seconds of game time at 60 frames a second.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "physics/PhysicsWorld.h"

namespace rodovia::physics::test {

// Where the default car's chassis centre rests on level ground at y = 0.
inline constexpr float kRideHeight = 0.76f;

inline glm::vec3 forwardOf(const Pose& pose) {
  return pose.rotation * glm::vec3(0, 0, 1);
}
inline glm::vec3 upOf(const Pose& pose) {
  return pose.rotation * glm::vec3(0, 1, 0);
}
inline float kmh(float metresPerSecond) {
  return metresPerSecond * 3.6f;
}
inline glm::quat yawDeg(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
inline float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class Track {
 public:
  Track() { world.addCollider({Shape::plane}, {}); }

  // Runs whole frames of 1/60 s.
  void run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);
  }

  // A controlled car on the ground at (x, z), facing `yaw` degrees from +Z towards +X.
  VehicleId car(float x = 0, float z = 0, float yaw = 0, const VehicleParams& params = {}) {
    const VehicleId id = world.addVehicle(params, {{x, kRideHeight, z}, yawDeg(yaw)});
    world.setControlled(id, true);
    return id;
  }
  VehicleId parkedCar(float x, float z, float yaw = 0) {
    const VehicleId id = world.addVehicle({}, {{x, kRideHeight, z}, yawDeg(yaw)});
    run(1.0f);  // settled on its wheels
    return id;
  }
  // A static box with its base on the ground, centred at (x, z).
  void box(float x, float z, const glm::vec3& size) {
    world.addCollider({Shape::box, size}, {{x, size.y / 2, z}});
  }

  // Drives `car` with `input` until its speed reaches `kmhTarget` (at most `limit` seconds).
  void driveUpTo(VehicleId car, float kmhTarget, float limit = 10) {
    world.setInput(car, {1, 0, false});
    for (int i = 0; i < limit * 60 && kmh(world.forwardSpeed(car)) < kmhTarget; ++i)
      world.step(1.0f / 60.0f);
  }

  PhysicsWorld world;
};

}  // namespace rodovia::physics::test
