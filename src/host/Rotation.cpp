/*
 * Builds rotations from Euler angles, and blends and compares quaternions in which q and -q count
 * as the same rotation.
 */
#include "host/Rotation.h"

#include <algorithm>
#include <cmath>

namespace rodovia {

glm::quat rotationFromEulerRadians(glm::vec3 r) {
  const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor turns a vector first: z, then x, then y. Quaternion products do not
  // commute, so the order matters.
  return y * x * z;
}

glm::quat rotationFromEulerDegrees(glm::vec3 degrees) {
  return rotationFromEulerRadians(glm::radians(degrees));
}

glm::quat nlerp(glm::quat from, glm::quat to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (glm::dot(from, to) < 0.0f) to = -to;  // q and -q are the same rotation: take the short way
  const glm::quat mixed = from * (1.0f - t) + to * t;
  const float length = glm::length(mixed);
  return length > 0.0f ? mixed / length : to;
}

float angleBetweenDegrees(glm::quat a, glm::quat b) {
  // Rounding can lift the dot product above 1, where acos gives NaN. A dot of 0.7071 gives 45
  // degrees, doubled to 90.
  const float d = std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace rodovia
