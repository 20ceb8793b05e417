#pragma once
// `rodovia check`'s warning about objects that persist across scene loads. Only roots outlive a
// scene, so a component that persists its own object moves an object that sits under a parent
// to the root when the scene loads: it keeps its place in the world, but its path changes and
// its parent (with the parent's other children) stays behind. The scene still works, so this is
// a warning, not a problem.

#include <vector>

#include "engine/SceneDocument.h"

namespace rodovia {

// One warning for each component of `document` that persists an object under a parent, at the
// component's pointer.
std::vector<Problem> persistWarnings(const SceneDocument& document);

}  // namespace rodovia
