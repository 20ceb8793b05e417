/*
 * Builds one turn per axis and multiplies them so that a vector turns about Z first, then X, then
 * Y.
 */
#include "engine/Rotation.h"

namespace rodovia {

glm::quat rotationFromEulerDegrees(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return y * x * z;
}

}  // namespace rodovia
