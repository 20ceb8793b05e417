#pragma once
// The scene's Euler convention: angles in degrees, R = Ry(y) * Rx(x) * Rz(z).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rodovia {

glm::quat rotationFromEulerDegrees(glm::vec3 degrees);

}  // namespace rodovia
