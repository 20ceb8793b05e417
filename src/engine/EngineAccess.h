#pragma once
// The engine's side door into Component: attaching a component to its object and class name.

#include "host/Component.h"

namespace rodovia {

struct EngineAccess {
  static void attach(Component& c, SceneObject object, const char* typeName) {
    c.object_ = object;
    c.typeName_ = typeName;
  }
};

}  // namespace rodovia
