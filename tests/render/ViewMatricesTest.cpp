// Where the window looks from: an object's camera looks along its +Z with its right at -X, and
// the shadow map's square keeps to whole texels as the camera moves.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "render/ViewMatrices.h"

namespace rodovia::render {
namespace {

glm::quat yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::quat pitch(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::vec3 inView(const Pose& camera, glm::vec3 world) {
  return glm::vec3(viewMatrix(camera) * glm::vec4(world, 1.0f));
}

TEST(Views, ACameraLooksAlongItsForwardWithItsRightAtMinusX) {
  struct Case {
    const char* name;
    Pose camera;
    glm::vec3 ahead;  // a world point 5 m in front of it
    glm::vec3 right;  // a world direction to its right
  };
  const Case cases[] = {
      {"unturned", {{0, 2, 0}, yaw(0)}, {0, 2, 5}, {-1, 0, 0}},
      {"turned to +X", {{1, 0, 1}, yaw(90)}, {6, 0, 1}, {0, 0, 1}},
      {"turned around", {{0, 0, 0}, yaw(180)}, {0, 0, -5}, {1, 0, 0}},
      {"looking down", {{0, 10, 0}, pitch(90)}, {0, 5, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 ahead = inView(c.camera, c.ahead);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.z, -5.0f, 1e-4f) << "OpenGL's view space looks down -Z";
    const glm::vec3 right = inView(c.camera, c.ahead + c.right);
    EXPECT_NEAR(right.x, 1.0f, 1e-4f) << "the camera's right is the screen's right";
  }
}

TEST(Views, ThePerspectiveKeepsWhatIsAheadOnScreenAndTheFieldOfViewAtItsEdges) {
  const Lens lens{60.0f, 0.1f, 1000.0f};
  const glm::mat4 projection = projectionMatrix(lens, 16.0f / 9.0f);
  // Ten metres ahead, half the field of view up: the top edge of the screen.
  const float top = 10.0f * std::tan(glm::radians(30.0f));
  const glm::vec4 clip = projection * glm::vec4(0.0f, top, -10.0f, 1.0f);
  EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f);
  const glm::vec4 behind = projection * glm::vec4(0.0f, 0.0f, 10.0f, 1.0f);
  EXPECT_LT(behind.w, 0.0f);
}

TEST(Views, TheShadowSquareCoversTheViewAndKeepsToWholeTexels) {
  const glm::vec3 sun = glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
  const int resolution = 512;
  const float reach = 45.0f;
  const Pose camera{{3.0f, 2.0f, -7.0f}, yaw(20)};
  const glm::mat4 light = shadowMatrix(camera, sun, reach, resolution);
  for (const glm::vec3 p : {camera.position, camera.position + camera.forward() * 30.0f}) {
    const glm::vec4 clip = light * glm::vec4(p, 1.0f);
    EXPECT_LT(std::abs(clip.x), 1.0f);
    EXPECT_LT(std::abs(clip.y), 1.0f);
    EXPECT_GT(clip.z, -1.0f);
    EXPECT_LT(clip.z, 1.0f);
  }
  // A step of the camera smaller than a texel moves the map by whole texels or not at all.
  for (const float step : {0.013f, 0.05f, 0.31f, 2.7f}) {
    SCOPED_TRACE(step);
    const Pose moved{camera.position + glm::vec3(step, 0.0f, step * 0.5f), camera.rotation};
    const glm::mat4 other = shadowMatrix(moved, sun, reach, resolution);
    const glm::vec4 a = light * glm::vec4(0, 0, 0, 1), b = other * glm::vec4(0, 0, 0, 1);
    const float texelsX = (b.x - a.x) * resolution / 2.0f;
    const float texelsY = (b.y - a.y) * resolution / 2.0f;
    EXPECT_NEAR(texelsX, std::round(texelsX), 1e-2f);
    EXPECT_NEAR(texelsY, std::round(texelsY), 1e-2f);
  }
}

TEST(Views, TheOverviewLooksAtTheOrigin) {
  const Pose eye = overviewPose();
  const glm::vec3 origin = inView(eye, {0, 0, 0});
  EXPECT_NEAR(origin.x, 0.0f, 1e-3f);
  EXPECT_NEAR(origin.y, 0.0f, 1e-3f);
  EXPECT_LT(origin.z, -10.0f);
}

}  // namespace
}  // namespace rodovia::render
