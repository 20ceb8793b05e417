#include "engine/Registry.h"

#include <stdexcept>

#include "host/AnimationController.h"
#include "host/Camera.h"
#include "host/Physics.h"
#include "host/Renderer.h"
#include "host/Sign.h"
#include "host/SoundSource.h"
#include "host/Ui.h"
#include "host/UiButton.h"
#include "host/VehicleController.h"

namespace rodovia {

void Registry::insert(std::unique_ptr<TypeDescription> description) {
  // Copied before the description is moved into the map, as the error text may still need it.
  std::string name = description->name;
  if (!types_.emplace(name, std::move(description)).second)
    throw std::logic_error("component type '" + name + "' is registered twice");
}

void Registry::addCheck(std::string_view type, std::function<std::string(const Component&)> rule) {
  auto it = types_.find(type);
  if (it == types_.end())
    throw std::logic_error("no component type '" + std::string(type) + "' to add a rule to");
  it->second->checks.push_back(std::move(rule));
}

const TypeDescription* Registry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeDescription*> Registry::all() const {
  std::vector<const TypeDescription*> out;
  for (const auto& [name, d] : types_) out.push_back(d.get());
  return out;
}

void addHostComponents(Registry& registry) {
  registry.add<UiButton>();
  registry.add<UiText>();
  registry.add<UiImage>();
  registry.add<UiInputField>();
  registry.add<AnimationController>();
  registry.add<VehicleController>();
  registry.add<TriggerVolume>();
  registry.add<Body>();
  registry.add<Collider>();
  registry.add<CharacterMotor>();
  registry.add<Renderer>();
  registry.add<Camera>();
  registry.add<Light>();
  registry.add<Sign>();
  registry.add<SoundSource>();
}

}  // namespace rodovia
