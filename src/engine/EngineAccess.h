#pragma once
// The engine's side door into Component: attaching a component to its object and class name,
// and whether its onStart has run.

#include "host/Component.h"

namespace rodovia {

struct EngineAccess {
  static void attach(Component& c, SceneObject object, const char* typeName) {
    c.object_ = object;
    c.typeName_ = typeName;
  }
  static bool started(const Component& c) { return c.started_; }
  static void markStarted(Component& c) { c.started_ = true; }
};

}  // namespace rodovia
