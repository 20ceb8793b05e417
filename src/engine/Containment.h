#pragma once
// Exception containment: every hook, listener, binding and routine step runs inside contained(),
// so a failing operation is logged with its object, component and operation, abandons only
// itself, and the frame goes on.

#include <exception>
#include <string_view>

#include "host/Component.h"
#include "host/Log.h"
#include "host/SceneObject.h"

namespace rodovia {

// Logs "<object path>: <Component>.<operation>: <kind>: <message>" at error level. Never throws.
void reportFailure(Log& log, SceneObject target, std::string_view component,
                   std::string_view operation, std::exception_ptr failure) noexcept;

template <class F>
bool contained(Log& log, SceneObject target, std::string_view component, std::string_view operation,
               F&& f) noexcept {
  try {
    f();
    return true;
  } catch (...) {
    reportFailure(log, target, component, operation, std::current_exception());
    return false;
  }
}

// The same for a hook of `component` on its own object; the component's type name is read only
// when the hook fails.
template <class F>
bool contained(Log& log, const Component& component, std::string_view operation, F&& f) noexcept {
  try {
    f();
    return true;
  } catch (...) {
    reportFailure(log, component.object(), component.typeName(), operation,
                  std::current_exception());
    return false;
  }
}

}  // namespace rodovia
