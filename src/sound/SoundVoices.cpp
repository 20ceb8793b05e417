#include "sound/SoundVoices.h"

#include <cstdint>

#include "engine/Scene.h"
#include "host/SoundSource.h"

namespace rodovia::sound {

void gatherVoices(Scene& scene, const TypeDescription* soundSource, std::vector<SoundVoice>& out) {
  out.clear();
  if (soundSource == nullptr) return;
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    const Scene::Entry& e = scene.entry(i);
    if (e.type != soundSource) continue;
    const auto& source = static_cast<const SoundSource&>(*e.component);
    const bool runs = source.enabled() && scene.activeInWorldAt(e.slot);
    out.push_back({reinterpret_cast<std::uintptr_t>(&source), source.clip(), source.time(),
                   runs && source.isPlaying()});
  }
}

}  // namespace rodovia::sound
