#include "render/ViewMatrices.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rodovia::render {
namespace {

// Half a turn about Y takes the world's "looking along +Z, right is -X" to OpenGL's "looking
// along -Z, right is +X".
const glm::mat4 kTurnToGl = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, -1.0f));


}  // namespace

glm::mat4 viewMatrix(const Pose& camera) {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.position) *
                          glm::mat4_cast(glm::normalize(camera.rotation));
  return kTurnToGl * glm::inverse(world);
}

glm::mat4 projectionMatrix(const Lens& lens, float aspect) {
  return glm::perspective(glm::radians(lens.fovDegrees), std::max(aspect, 1e-3f), lens.near,
                          lens.far);
}

Pose overviewPose() {
  const glm::vec3 eye{0.0f, 25.0f, -35.0f};
  const glm::quat glLook = glm::quatLookAt(glm::normalize(-eye), glm::vec3(0, 1, 0));
  return {eye, glLook * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))};
}

glm::mat4 shadowMatrix(const Pose& camera, glm::vec3 direction, float reach, int resolution) {
  // The covered ground: a square around a point ahead of the camera, where most of what it
  // sees stands.
  const glm::vec3 centre = camera.position + camera.forward() * (reach * 0.5f);
  const glm::vec3 up =
      std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // Far enough back along the light that tall things outside the square still cast into it.
  const float depth = reach * 4.0f;
  glm::mat4 view = glm::lookAt(centre - direction * depth * 0.5f, centre, up);
  const float texel = 2.0f * reach / static_cast<float>(std::max(resolution, 1));
  // Snap the square's centre to whole texels in the light's view.
  const glm::vec4 origin = view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  view =
      glm::translate(glm::mat4(1.0f), glm::vec3(snapped.x - origin.x, snapped.y - origin.y, 0.0f)) *
      view;
  const glm::mat4 projection = glm::ortho(-reach, reach, -reach, reach, 0.0f, depth);
  return projection * view;
}

}  // namespace rodovia::render
