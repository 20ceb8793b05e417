#pragma once
// Which view and which sun a frame has, from what the scan found: the chase camera while a car
// is driven, else the first active, enabled camera, else the overview; the first active,
// enabled light, or a default sun for a scene that has no lights at all.

#include <glm/vec3.hpp>

#include "desktop/SceneScan.h"
#include "desktop/Views.h"

namespace rodovia::desktop {

struct View {
  Pose pose;
  Lens lens;
};

struct Sun {
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
  glm::vec3 color{0.0f};                   // black: no sunlight at all
  bool shadows = false;                    // the light casts them (the quality decides too)
};

View chooseView(const SceneContents& contents, SceneScan& scan);
Sun chooseSun(const SceneContents& contents, SceneScan& scan);

}  // namespace rodovia::desktop
