#pragma once
// The base of every component class. The engine creates components with their scene, runs
// onCreate for each at load (enabled or not), onStart once before the component's first frame
// (also when it is enabled later), and onFrame every frame while it is enabled and its object is
// active in the world. Trigger hooks arrive between frames.
//
// A component class also carries, for the registry:
//   static constexpr const char* typeName = "SelectionCar";
//   static void describe(Describer<SelectionCar>& d);  // its fields and public operations

#include <string_view>
#include <vector>

#include "host/Routine.h"
#include "host/SceneObject.h"

namespace rodovia {

class Log;
class Services;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onTriggerEnter() {}
  virtual void onTriggerLeave() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // The object that carries this component.
  SceneObject object() const { return object_; }
  // The registry name of this component's class.
  std::string_view typeName() const { return typeName_; }

  template <class T>
  T* findComponent() const {
    return object_.findComponent<T>();
  }
  template <class T>
  T& getComponent() const {
    return object_.getComponent<T>();
  }

 protected:
  Log& log() const;
  Services& services() const;
  // The first object, in creation order, that carries `tag`; empty when none does.
  SceneObject findWithTag(std::string_view tag) const;
  // Every object that carries `tag`, in creation order.
  std::vector<SceneObject> findAllWithTag(std::string_view tag) const;
  // Starts a routine of this component (host/Routine.h): its first step runs now, inside this
  // call; the runtime resumes the rest. `name`, a string literal, names it in error lines.
  void startRoutine(const char* name, Routine routine);

 private:
  friend struct EngineAccess;  // the engine attaches a component to its object

  SceneObject object_;
  std::string_view typeName_;  // measured once, when the engine attaches it
  bool enabled_ = true;
  bool started_ = false;  // its onStart has run (the engine's to set)
};

}  // namespace rodovia
