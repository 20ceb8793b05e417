#include "scenario/RecordedExpectations.h"

#include <fmt/format.h>

#include "engine/Runtime.h"
#include "host/FloatText.h"
#include "host/PrefsStore.h"
#include "host/SoundSource.h"
#include "host/UiElement.h"
#include "host/VehicleController.h"
#include "scenario/GameFacts.h"
#include "scenario/ScriptLine.h"

namespace rodovia {
namespace {

// Writes the object's present position as the centre and kRecordedReach as the radius, so a replay
// may end up to 0.5 m away and still pass.
std::string near(SceneObject object) {
  const glm::vec3 at = object.position();
  return fmt::format("expect near {} {} {} {} {}", pathText(object.path()), floatText(at.x),
                     floatText(at.y), floatText(at.z), floatText(kRecordedReach));
}

bool holdsUi(SceneObject object) {
  return object.findComponent<UiElement>() != nullptr;
}

}  // namespace

std::vector<std::string> recordedExpectations(Runtime& runtime) {
  Scene& scene = runtime.scene();
  std::vector<std::string> out;
  out.push_back("expect scene " + pathText(runtime.sceneName()));
  out.push_back("expect quality " + std::to_string(runtime.qualityLevel()));
  for (const DealerFacts& dealer : dealerFacts(scene)) {
    // A field's path as one word: quoted whole when the object's path needs it.
    const auto field = [&](const std::string& name) {
      return pathText(dealer.path + ":SelectionCar." + name);
    };
    out.push_back("expect field " + field("CarrosSpawnados") + " " + floatText(dealer.counted));
    for (int slot : dealer.owned)
      out.push_back("expect field " + field(fmt::format("CarrosComprados[{}]", slot - 1)) +
                    " true");
  }
  if (runtime.platform().prefs != nullptr)
    for (const StoredValue& v : storedAdValues(*runtime.platform().prefs))
      if (v.value) out.push_back("expect pref " + v.key + " " + floatText(*v.value));

  if (const SceneObject player = scene.findWithTag("Player");
      player.alive() && player.activeInWorld())
    out.push_back(near(player));
  if (const Component* car = scene.findFirstActive(VehicleController::typeName))
    out.push_back(near(car->object()));

  // In scene order, as a reader of the scene meets them.
  std::vector<std::uint32_t> seen;
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    const Scene::Entry& e = scene.entry(i);
    const SceneObject object = e.component->object();
    if (auto* source = dynamic_cast<const SoundSource*>(e.component.get())) {
      // The clip first: a song the session loaded must be loaded again, whether or not it plays.
      const auto& clip = source->clip();
      out.push_back(fmt::format("expect clip {} {}", pathText(object.path()),
                                clip ? floatText(static_cast<float>(clip->seconds())) : "none"));
      out.push_back(fmt::format("expect playing {} {}", pathText(object.path()),
                                source->isPlaying() ? "true" : "false"));
      continue;
    }
    if (dynamic_cast<const UiElement*>(e.component.get()) == nullptr) continue;
    if (seen.size() <= object.id().index) seen.resize(object.id().index + 1, 0);
    if (seen[object.id().index] != 0) continue;  // an object with two elements is one panel
    seen[object.id().index] = 1;
    const SceneObject parent = object.parent();
    if (parent.alive() && (holdsUi(parent) || !parent.activeInWorld())) continue;
    out.push_back(fmt::format("expect {} {}", object.activeInWorld() ? "active" : "inactive",
                              pathText(object.path())));
  }
  return out;
}

}  // namespace rodovia
