#pragma once
// Where the window looks from and how the sun's shadows are laid out: the camera's pose and
// lens, the chase camera behind a driven car, and the light's matrix for the shadow map. Axes
// are the world's: +Y up, an object looks along its local +Z with its local +Y up, and its
// right is its local -X.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace rodovia::render {

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation
  glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
};

struct Lens {
  float fovDegrees = 60.0f;  // vertical
  float near = 0.1f;
  float far = 1000.0f;
};

// World to view space, in OpenGL's convention (looking down -Z, +X to the right).
glm::mat4 viewMatrix(const Pose& camera);
// View space to clip space; `aspect` is width over height.
glm::mat4 projectionMatrix(const Lens& lens, float aspect);

// A scene without an active camera is seen from above and south of the origin.
Pose overviewPose();

// The sun shining along `direction` (normalised, pointing down at least a little).
// The shadow map covers `reach` metres around the camera's view, with its centre snapped to
// whole texels of a map `resolution` texels wide, so that shadows keep still while the camera
// moves. Returns world -> light clip space.
glm::mat4 shadowMatrix(const Pose& camera, glm::vec3 direction, float reach, int resolution);

}  // namespace rodovia::render
