// What a pass leaves out: an instance is dropped only when no point of it can lie in the pass's
// clip volume, for the camera's perspective and for the sun's orthographic shadow map alike.

#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "render/ClipVolume.h"

namespace rodovia::render {
namespace {

Instance at(glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
  return makeInstance(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), size);
}

TEST(ClipVolume, AnInstanceIsLeftOutOnlyWhenItLiesWhollyOutsideTheView) {
  // From 10 m up the Z axis looking at the origin: 90 degrees of view, 1 m to 100 m.
  const glm::mat4 camera = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
                           glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
  // An orthographic map 20 m across around the origin, the sun looking down -Y.
  const glm::mat4 sun = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f) *
                        glm::lookAt(glm::vec3(0, 25, 0), glm::vec3(0), glm::vec3(0, 0, -1));
  const struct {
    const char* name;
    const glm::mat4& clip;
    Instance instance;
    bool shows;
  } cases[] = {
      {"in the middle", camera, at({0, 0, 0}), true},
      {"far to the left", camera, at({-30, 0, 0}), false},
      {"its centre outside, its side in", camera, at({-11.5f, 0, 0}, {4, 1, 1}), true},
      {"long and thin, reaching in", camera, at({0, 0, 40}, {1, 1, 120}), true},
      {"behind the camera", camera, at({0, 0, 12}), false},
      {"beyond the far plane", camera, at({0, 0, -95}), false},
      {"in the shadow map", sun, at({9, 0, 9}), true},
      {"beside the shadow map", sun, at({12, 0, 0}), false},
      {"the ground plane under it all", sun, at({0, 0, 0}, {400, 1, 400}), true},
      {"above the sun", sun, at({0, 30, 0}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClipVolume(c.clip).mayShow(c.instance), c.shows);
  }
}

}  // namespace
}  // namespace rodovia::render
