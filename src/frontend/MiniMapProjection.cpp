#include "frontend/MiniMapProjection.h"

#include <glm/geometric.hpp>

namespace rodovia::frontend {
namespace {

// An object looks along its local +Z with its local +Y up; its right is its local -X, so on the
// ground the right of a heading (x, z) is (-z, x).
glm::vec2 rightOf(glm::vec2 heading) {
  return {-heading.y, heading.x};
}

glm::vec2 flattened(glm::vec3 v) {
  return {v.x, v.z};
}

}  // namespace

glm::vec2 groundHeading(const glm::quat& rotation) {
  const glm::quat r = glm::normalize(rotation);
  glm::vec2 heading = flattened(r * glm::vec3(0.0f, 0.0f, 1.0f));
  if (glm::length(heading) < 1e-3f) heading = flattened(r * glm::vec3(0.0f, 1.0f, 0.0f));
  if (glm::length(heading) < 1e-3f) return {0.0f, 1.0f};
  return glm::normalize(heading);
}

MapPoint toMap(const MapFrame& frame, glm::vec3 world) {
  const glm::vec2 d = flattened(world) - frame.centre;
  const float ahead = glm::dot(d, frame.up);
  const float right = glm::dot(d, rightOf(frame.up));
  MapPoint point;
  point.offset = glm::vec2(right, -ahead) * frame.pixelsPerMetre;
  const float out = glm::length(point.offset);
  if (out > frame.edge) {
    point.offset *= frame.edge / out;
    point.pinned = true;
  }
  return point;
}

glm::vec2 mapDirection(const MapFrame& frame, glm::vec2 heading) {
  const glm::vec2 d{glm::dot(heading, rightOf(frame.up)), -glm::dot(heading, frame.up)};
  const float length = glm::length(d);
  return length < 1e-6f ? glm::vec2(0.0f, -1.0f) : d / length;
}

}  // namespace rodovia::frontend
