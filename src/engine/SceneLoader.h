#pragma once
// Creates a checked scene document in a scene: its objects, their components and field values,
// then links references and bindings by path among the objects of this document. What does not
// link (a path that names no object, an object without the component a field needs, an array
// shorter than its component reads, a binding that does not resolve) is a problem that
// `rodovia check` reports; the scene still loads, the reference stays empty and the binding
// fails with an error line when clicked, so the game shows the failure where it happens.

#include <vector>

#include "engine/Scene.h"
#include "engine/SceneDocument.h"

namespace rodovia {

class Registry;

struct LoadedScene {
  std::vector<SceneObject> objects;  // in document order
  std::vector<Problem> problems;     // what did not link
};

LoadedScene instantiate(const SceneDocument& document, Scene& scene, const Registry& registry);

// Creates one component of `type` on `object`, its fields named and set to their defaults.
Component& createComponent(Scene& scene, SceneObject object, const TypeDescription& type);

}  // namespace rodovia
