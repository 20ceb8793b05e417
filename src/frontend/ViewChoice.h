#pragma once
// Which view and which sun a frame has, from what the scan found: the chase camera while a car
// is driven, else the first active, enabled camera, else the overview; the first active,
// enabled light, or a default sun for a scene that has no lights at all.

#include "frontend/SceneScan.h"
#include "render/WorldRenderer.h"

namespace rodovia::frontend {

using render::Sun;
using render::View;

View chooseView(const SceneContents& contents, SceneScan& scan);
Sun chooseSun(const SceneContents& contents, SceneScan& scan);

}  // namespace rodovia::frontend
