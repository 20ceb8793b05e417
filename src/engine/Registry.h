#pragma once
// The component registry: every component type by name, as its class describes itself. The app
// fills it (engine code never includes game code); the loader, the checker, `rodovia describe`
// and the scenario runner read it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/Describe.h"

namespace rodovia {

class Registry {
 public:
  template <class T>
  void add() {
    auto d = std::make_unique<TypeDescription>();
    d->name = T::typeName;
    Describer<T> describer(*d);
    T::describe(describer);
    d->create = [] { return std::make_unique<T>(); };
    // A class that declares no hook of its own names Component's through its own scope.
    d->hasFrameHook = !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
    d->hasStartHook = !std::is_same_v<decltype(&T::onStart), void (Component::*)()>;
    d->classKey = classKeyOf<T>();
    const T prototype;
    for (const FieldInfo& f : d->fields) d->defaults.push_back(f.get(prototype));
    insert(std::move(d));
  }

  // One more `rodovia check` rule for a registered type, from a layer that knows more about it
  // than its class does (the physics, about the bodies it builds from components). The rule
  // returns what is wrong, or an empty text. Throws std::logic_error for a type not registered.
  void addCheck(std::string_view type, std::function<std::string(const Component&)> rule);

  const TypeDescription* find(std::string_view name) const;
  // Every type, sorted by name.
  std::vector<const TypeDescription*> all() const;

 private:
  void insert(std::unique_ptr<TypeDescription> description);
  std::map<std::string, std::unique_ptr<TypeDescription>, std::less<>> types_;
};

// The runtime's own component types: the UI elements, renderers, sound sources, animation,
// trigger volumes and bodies, and the physics components (colliders, cars, the character).
void addHostComponents(Registry& registry);

}  // namespace rodovia
