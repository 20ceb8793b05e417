#include "frontend/ViewChoice.h"

#include <glm/gtc/quaternion.hpp>

#include "host/Camera.h"

namespace rodovia::frontend {
namespace {

// The default sun: high in the sky, a little west of south, as City's settings place theirs.
const glm::vec3 kEulerOfDefaultSun{50.0f, -30.0f, 0.0f};

glm::vec3 shining(glm::quat rotation) {
  return glm::normalize(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

View chooseView(const SceneContents& contents, SceneScan& scan) {
  View view;
  if (contents.camera != nullptr && contents.camera->problem().empty())
    view.lens = {contents.camera->fov, contents.camera->near, contents.camera->far};
  if (contents.drivenCar.alive()) {
    view.pose =
        render::chasePose({contents.drivenCar.position(), scan.worldRotation(contents.drivenCar)});
  } else if (contents.camera != nullptr) {
    view.pose = {contents.cameraObject.position(), scan.worldRotation(contents.cameraObject)};
  } else {
    view.pose = render::overviewPose();
  }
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
