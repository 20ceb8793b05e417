#include "frontend/WalkDirection.h"

#include <algorithm>

#include <glm/geometric.hpp>


namespace rodovia::frontend {

glm::vec2 walkDirection(const glm::quat& view, glm::vec2 stick) {
  const glm::vec3 look = view * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec2 forward{look.x, look.z};
  if (glm::length(forward) < 1e-3f) {  // straight down (or up): the top of the view leads
    const glm::vec3 up = view * glm::vec3(0.0f, 1.0f, 0.0f);
    forward = glm::vec2(up.x, up.z);
  }
  forward = glm::normalize(forward);
  // The right of a forward (fx, fz) on the ground, with +Y up: forward x up.
  const glm::vec2 right{-forward.y, forward.x};
  glm::vec2 walk = forward * stick.y + right * stick.x;
  const float length = glm::length(walk);
  if (length > 1.0f) walk /= length;
  return walk;
}

}  // namespace rodovia::frontend
