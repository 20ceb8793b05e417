#pragma once
// Where the player stands, kept across a scene replaced by a reload, so that a designer who edits
// the scene goes on from where they were rather than from where the scene starts them.
//
// The walking character (the object carrying the first CharacterMotor) keeps its world position
// and facing, shown or hidden. When a car is being driven (a VehicleController enabled on an
// active object), the car of the same path in the new scene, if it is one, stands at the driven
// car's pose, at rest; the new scene starts the player on foot as its file says, so the character
// stands beside the driver's door, facing the car's way, rather than where it was hidden when it
// got in.

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rodovia {
class Runtime;
}

namespace rodovia::frontend {

struct StandingPose {
  std::string path;  // of the object, to find it in the new scene
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // in the world
};

struct StandingPlayer {
  std::optional<StandingPose> character;
  std::optional<StandingPose> drivenCar;
};

// How far beside the car, to its left (+X, the driver's side), the character is put.
inline constexpr float kBesideTheCar = 1.6f;

StandingPlayer whereThePlayerStands(Runtime& runtime);
// Puts the character, and the driven car, of the runtime's scene now where `standing` says.
void putThePlayerBack(Runtime& runtime, const StandingPlayer& standing);

}  // namespace rodovia::frontend
