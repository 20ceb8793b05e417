#pragma once
// Where a body stands: a position in metres and a rotation, in the game's frame (+Y up, an
// object's forward is its local +Z and its right is its local -X).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rodovia::physics {

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace rodovia::physics
