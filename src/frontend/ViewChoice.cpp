#include "frontend/ViewChoice.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/CameraRig.h"
#include "host/Camera.h"

namespace rodovia::frontend {
namespace {

// The chase camera's widening stops short of a fish-eye, whatever the scene's lens.
constexpr float kWidestFov = 120.0f;

// The default sun: high in the sky, a little west of south, as City's settings place theirs.
const glm::vec3 kEulerOfDefaultSun{50.0f, -30.0f, 0.0f};

glm::vec3 shining(glm::quat rotation) {
  return glm::normalize(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

View chooseView(const SceneContents& contents, const CameraRig& rig) {
  View view;
  const CameraEye& eye = rig.eye();
  if (contents.camera != nullptr && contents.camera->problem().empty())
    view.lens = {std::min(contents.camera->fov * eye.fovScale, kWidestFov), contents.camera->near,
                 contents.camera->far};
  view.pose = rig.mode() == CameraRig::Mode::None ? render::overviewPose()
                                                  : render::Pose{eye.position, eye.rotation};
  return view;
}

Sun chooseSun(const SceneContents& contents, SceneScan& scan) {
  Sun sun;
  if (contents.light != nullptr) {
    sun.direction = shining(scan.worldRotation(contents.lightObject));
    sun.color = glm::vec3(contents.light->color) * contents.light->intensity;
    sun.shadows = contents.light->shadows;
  } else if (!contents.hasLights) {
    // R = Ry(y) * Rx(x) * Rz(z), as scene files give rotations.
    const glm::vec3 r = glm::radians(kEulerOfDefaultSun);
    sun.direction =
        shining(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
    sun.color = glm::vec3(Light().color);
    sun.shadows = true;
  }
  return sun;
}

}  // namespace rodovia::frontend
