#pragma once

#include <cmath>

#include <glm/vec3.hpp>

namespace rodovia {

// Straight-line distance in single precision: the square root of the summed squared differences.
inline float distance(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace rodovia
