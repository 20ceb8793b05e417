#pragma once
// What the world is told about its bodies: static colliders, vehicles and the walking character.
// The defaults are the game's: a small hatchback that reaches 100 km/h from rest in about 11 s
// on level ground and tops out at 170 km/h, and a person walking briskly.

#include <array>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rodovia::physics {

enum class Shape { box, sphere, cylinder, plane };

// "box", "sphere", "cylinder" or "plane"; nothing for any other name.
std::optional<Shape> shapeNamed(std::string_view name);
std::string_view nameOf(Shape shape);

// Static world geometry. A box takes `size` (its full extent along its own axes), a sphere
// `radius`, a cylinder `radius` and its height `size.y` (upright along its own Y), a plane
// neither: it is the infinite plane through its position with its own +Y as the normal.
struct ColliderParams {
  Shape shape = Shape::box;
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  float radius = 0.5f;
};

enum Wheel { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };
inline constexpr int kWheels = 4;

// A raycast vehicle: a box chassis on four wheels; the front two steer, the rear two drive, all
// four brake. Its pose is the centre of the chassis box.
struct VehicleParams {
  float massKg = 1000.0f;
  float engineForceN = 1700.0f;  // at each rear wheel at full throttle, from rest
  float brakeForceN = 2500.0f;   // at each wheel at full brake; also what holds a parked car
  float maxSteerDeg = 42.0f;     // front wheels at full lock at rest; it falls with speed
  float wheelRadius = 0.33f;
  float suspensionRest = 0.3f;       // length of the unloaded spring; the loaded one sags ~8 cm
  glm::vec3 size{1.8f, 1.0f, 4.2f};  // the chassis box, full extent (x: width, z: length)
  // The engine's power holds this speed against drag and rolling; reverse gear stops at a fifth.
  float topSpeedKmh = 170.0f;
  // Wheel centres in the car's own frame, in Wheel order (front left, front right, rear left,
  // rear right; left is +X). Without them the wheels sit at the sides of the chassis, level with
  // its bottom face, their axles 60 % of its length apart about its middle.
  std::optional<std::array<glm::vec3, kWheels>> wheelPositions;
};

// The driver's controls. Throttle and steer are clamped to -1..1. Throttle against the car's
// motion brakes it; once it has (nearly) stopped the same input drives it the other way. Steer +1
// turns towards the car's right (its local -X). Brake holds all four wheels.
struct DriveInput {
  float throttle = 0.0f;
  float steer = 0.0f;
  bool brake = false;
};

// The walking character: a kinematic capsule whose position is at its feet.
struct CharacterParams {
  float walkSpeed = 4.0f;  // m/s at a full walking input
  float radius = 0.35f;
  float height = 1.8f;      // feet to the top of the head, radius included
  float stepHeight = 0.3f;  // kerbs up to this height are stepped onto; anything taller stops it
};

}  // namespace rodovia::physics
