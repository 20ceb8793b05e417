#pragma once
// A scene reference to a component of kind T. Empty until the scene sets it; using an empty one,
// or one whose object was destroyed, throws MissingReference naming the field.

#include "host/Errors.h"
#include "host/SceneObject.h"

namespace rodovia {

template <class T>
class Ref {
 public:
  Ref() = default;

  bool isSet() const { return target_ != nullptr; }
  // Set, and its object exists now.
  bool alive() const { return target_ != nullptr && owner_.alive(); }

  T& get() const {
    if (target_ == nullptr) throw MissingReference(std::string(label_) + " is not set");
    if (!owner_.alive()) throw MissingReference(std::string(label_) + " was destroyed");
    return *target_;
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }

  // Set by the scene loader (or by tests building a scene in code).
  void set(T* target) {
    target_ = target;
    owner_ = target != nullptr ? target->object() : SceneObject{};
  }
  void reset() { set(nullptr); }
  // The raw target, without checks: for tools that print a reference.
  T* peek() const { return target_; }
  SceneObject owner() const { return owner_; }

  // The field name used in messages; a string literal.
  void setLabel(const char* label) { label_ = label; }
  const char* label() const { return label_; }

 private:
  T* target_ = nullptr;
  SceneObject owner_;
  const char* label_ = "reference";
};

}  // namespace rodovia
