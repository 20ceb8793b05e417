#include "render/ClipVolume.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace rodovia::render {

ClipVolume::ClipVolume(const glm::mat4& clip) {
  // A point p is inside when -w <= x, y, z <= w in clip space: each bound is a plane given by
  // a row of the matrix plus or minus the last row.
  const glm::vec4 rows[4] = {
      {clip[0][0], clip[1][0], clip[2][0], clip[3][0]},
      {clip[0][1], clip[1][1], clip[2][1], clip[3][1]},
      {clip[0][2], clip[1][2], clip[2][2], clip[3][2]},
      {clip[0][3], clip[1][3], clip[2][3], clip[3][3]},
  };
  for (int axis = 0; axis < 3; ++axis) {
    planes_[static_cast<std::size_t>(2 * axis)] = rows[3] + rows[axis];
    planes_[static_cast<std::size_t>(2 * axis + 1)] = rows[3] - rows[axis];
  }
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0.0f) p /= length;
  }
}

bool ClipVolume::mayShow(const Instance& instance) const {
  const glm::vec3 centre{instance.position[0], instance.position[1], instance.position[2]};
  // The unit mesh lies within [-0.5, 0.5] on each axis before it is scaled: half the scaled
  // diagonal reaches its farthest corner however it is turned.
  const float radius =
      0.5f * glm::length(glm::vec3(instance.scale[0], instance.scale[1], instance.scale[2]));
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace rodovia::render
