#pragma once
// Which way is forwards for the walking keys: along the view, flattened onto the ground, so that
// W walks the way the camera looks and D to its right, whatever way the camera turned.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

namespace rodovia::frontend {

// The walking direction in world (X, Z) for `stick` (x to the right, y forwards, each -1..1)
// seen through a view of rotation `view`: forwards is the view's forward on the ground (its up,
// when it looks straight down), right is the view's right (its local -X) on the ground. Its
// length is the stick's, at most 1.
glm::vec2 walkDirection(const glm::quat& view, glm::vec2 stick);

}  // namespace rodovia::frontend
