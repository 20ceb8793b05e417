#pragma once
// Rotations as the scenes give them: Euler angles with R = Ry(y) * Rx(x) * Rz(z), and the
// normalised linear interpolation that the game uses to swing things toward a target.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rodovia {

glm::quat rotationFromEulerRadians(glm::vec3 radians);
glm::quat rotationFromEulerDegrees(glm::vec3 degrees);

// Linear interpolation of the two quaternions along the shorter arc, normalised; `t` is clamped
// to [0, 1], so a frame that lasts a second or longer lands on `to`.
glm::quat nlerp(glm::quat from, glm::quat to, float t);

// The angle between two rotations, in degrees (0 to 180).
float angleBetweenDegrees(glm::quat a, glm::quat b);

}  // namespace rodovia
