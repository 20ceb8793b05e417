/*
 * Gathers facts by walking the scene's component entries and reading fields by name through their
 * type descriptions, and by asking the preference store for five fixed keys. Nothing is cached or
 * changed, so each call reports the moment it is made.
 */
#include "scenario/GameFacts.h"

#include <string_view>

#include "engine/Scene.h"
#include "host/Describe.h"
#include "host/PrefsStore.h"

namespace rodovia {
namespace {

// The slot numbers (from 1) whose entry of the dealership's array `name` passes `holds`.
template <class Holds>
std::vector<int> slotsWhere(const Scene::Entry& dealer, const char* name, Holds holds) {
  // A missing field or an unset array gives an empty list, the same as no slot passing. Entry 0
  // becomes slot 1.
  std::vector<int> out;
  const FieldInfo* field = dealer.type->field(name);
  if (field == nullptr) return out;
  const FieldValue value = field->get(*dealer.component);
  if (!value.items) return out;
  for (std::size_t k = 0; k < value.items->size(); ++k)
    if (holds((*value.items)[k])) out.push_back(static_cast<int>(k) + 1);
  return out;
}

}  // namespace

std::vector<DealerFacts> dealerFacts(Scene& scene) {
  std::vector<DealerFacts> out;
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    const Scene::Entry& dealer = scene.entry(i);
    if (dealer.type == nullptr || std::string_view(dealer.type->name) != "SelectionCar") continue;
    DealerFacts facts;
    facts.path = dealer.component->object().path();
    // std::get throws if an entry holds another type, so this array must hold bools.
    facts.owned =
        slotsWhere(dealer, "CarrosComprados", [](const Scalar& s) { return std::get<bool>(s); });
    facts.standing = slotsWhere(dealer, "CarrosJogador", [](const Scalar& s) {
      const SceneObject car = std::get<SceneObject>(s);
      return car.alive() && car.activeInWorld();
    });
    if (const FieldInfo* count = dealer.type->field("CarrosSpawnados"))
      facts.counted = std::get<float>(count->get(*dealer.component).scalar);
    out.push_back(std::move(facts));
  }
  return out;
}

std::vector<StoredValue> storedAdValues(PrefsStore& prefs) {
  std::vector<StoredValue> out;
  for (int n = 1; n <= 5; ++n) {
    const std::string key = "CarroAd" + std::to_string(n);
    // An unset key stays apart from a stored 0, which getFloat alone would not show.
    out.push_back({key, prefs.hasKey(key) ? std::optional(prefs.getFloat(key)) : std::nullopt});
  }
  return out;
}

}  // namespace rodovia
