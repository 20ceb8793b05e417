#pragma once
// A scene reference to an object, as a component field holds it. Empty until the scene sets it;
// using an empty one, or one whose object was destroyed, throws MissingReference naming the
// field, where a bare SceneObject could only say that some object reference is not set.

#include <string>

#include "host/Errors.h"
#include "host/SceneObject.h"

namespace rodovia {

class ObjectRef {
 public:
  ObjectRef() = default;
  // Points the field at another object (or at none); the field keeps its name.
  ObjectRef& operator=(SceneObject object) {
    object_ = object;
    return *this;
  }

  bool isSet() const { return object_.isSet(); }
  // Set, and its object exists now.
  bool alive() const { return object_.alive(); }

  const SceneObject& get() const {
    if (!object_.isSet()) throw MissingReference(std::string(label_) + " is not set");
    if (!object_.alive()) throw MissingReference(std::string(label_) + " was destroyed");
    return object_;
  }
  const SceneObject* operator->() const { return &get(); }
  const SceneObject& operator*() const { return get(); }

  // Set by the scene loader (or by tests building a scene in code).
  void set(SceneObject object) { object_ = object; }
  void reset() { object_ = SceneObject{}; }
  // The handle without checks: for tools and for rules that compare objects.
  SceneObject peek() const { return object_; }

  // The field name used in messages; a string literal.
  void setLabel(const char* label) { label_ = label; }
  const char* label() const { return label_; }

 private:
  SceneObject object_;
  const char* label_ = "object reference";
};

}  // namespace rodovia
