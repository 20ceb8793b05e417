#pragma once
// Which view and which sun a frame has: the runtime's camera rig's eye (the chase camera while a
// car is driven, the walking camera, or the first active, enabled camera) through the lens of
// the camera the scan found, else the overview; the first active, enabled light, or a default
// sun for a scene that has no lights at all.

#include "frontend/SceneScan.h"
#include "render/WorldRenderer.h"

namespace rodovia {
class CameraRig;
}

namespace rodovia::frontend {

using render::Sun;
using render::View;

View chooseView(const SceneContents& contents, const CameraRig& rig);
Sun chooseSun(const SceneContents& contents, SceneScan& scan);

}  // namespace rodovia::frontend
