#pragma once
// Bindings: what a scene (or a scenario's `call`) asks a button to run.
//   Object/Path:Component.Operation
//   Object/Path:Component.Operation("text")
//   Object/Path:setActive(true)            Object/Path:setActive(false)

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/UiButton.h"

namespace rodovia {

class Registry;

struct BindingSpec {
  std::string objectPath;
  std::string component;  // empty for setActive
  std::string operation;  // "setActive" for setActive
  std::optional<std::string> text;
  bool active = false;  // the argument of setActive
  bool isSetActive() const { return component.empty(); }
};

// A parsed binding or a message saying what is malformed.
std::variant<BindingSpec, std::string> parseBinding(std::string_view text);

// The listener that runs `spec` on `target`, or a message naming what does not resolve (no such
// component on the object, no such operation, an argument where none is taken or the reverse).
std::variant<UiButton::Listener, std::string> bindTo(SceneObject target, const BindingSpec& spec,
                                                     const Registry& registry);

}  // namespace rodovia
