#include "physics/ExitSpot.h"

#include <array>

#include <glm/gtc/quaternion.hpp>

namespace rodovia::physics {

namespace {
// Clear of the ground under the feet, and a hand's width from the car's bumpers.
constexpr float kFootClearance = 0.05f;
constexpr float kBumperGap = 0.3f;
}  // namespace

bool capsuleFits(const PhysicsWorld& world, const CharacterParams& character,
                 const glm::vec3& feet) {
  const float r = character.radius;
  const std::array<float, 3> heights = {r + kFootClearance, character.height / 2,
                                        character.height - r};
  for (const float h : heights)
    if (world.sphereTouches(feet + glm::vec3(0, h, 0), r)) return false;
  return true;
}

glm::vec3 exitSpot(const PhysicsWorld& world, const CharacterParams& character,
                   const glm::vec3& door, const Pose& car, const glm::vec3& size) {
  if (capsuleFits(world, character, door)) return door;
  // The door's place in the car's own frame, mirrored to the other side, and on the car's line
  // behind it and in front of it.
  const glm::vec3 local = glm::inverse(car.rotation) * (door - car.position);
  const float end = size.z / 2 + character.radius + kBumperGap;
  const std::array<glm::vec3, 3> others = {glm::vec3(-local.x, local.y, local.z),
                                           glm::vec3(0, local.y, -end), glm::vec3(0, local.y, end)};
  for (const glm::vec3& place : others) {
    glm::vec3 feet = car.position + car.rotation * place;
    feet.y = door.y;
    if (capsuleFits(world, character, feet)) return feet;
  }
  return door;
}

}  // namespace rodovia::physics
