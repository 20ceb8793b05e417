#include "app/GameComponents.h"

#include "ads/AdsManager.h"
#include "ads/AnunciosSelecao.h"
#include "ads/DATA.h"
#include "ads/DesbloqueioCarro.h"
#include "customisation/OptionPanels.h"
#include "customisation/PortaMalasFodaaum.h"
#include "customisation/SelecaoRodas.h"
#include "customisation/SelectionCaixas.h"
#include "customisation/SetColorUI.h"
#include "customisation/UrlTexture.h"
#include "engine/Registry.h"
#include "music/AudioPlayer.h"
#include "ownership/Arrival.h"
#include "ownership/Boarding.h"
#include "ownership/Garagem.h"
#include "ownership/SelectionCar.h"
#include "ownership/SelectionCarMenu.h"
#include "physics/PhysicsChecks.h"
#include "scenario/StorySummary.h"
#include "world/Distance.h"
#include "world/Elevador.h"
#include "world/Graficos.h"
#include "world/Navigation.h"
#include "world/Otimizacao.h"
#include "world/Rotacao.h"
#include "world/Trigger.h"

namespace rodovia {

void addAllComponents(Registry& registry) {
  addHostComponents(registry);
  physics::addPhysicsChecks(registry);
  addGameComponents(registry);
}

GameStanding gameStanding() {
  GameStanding standing;
  // The lambda captures nothing and reads the static array when it is called, so the summary sees
  // the slots as they stand then, not as they stood when this object was built.
  standing.adUnlockedSlots = [] {
    std::vector<int> unlocked;
    // Slots are reported counting from 1: if entries 0 and 2 hold 1, the result is {1, 3}. Relaxed
    // loads make each read atomic but give no consistent snapshot across entries.
    for (std::size_t k = 0; k < AnunciosSeleçao::IDS.size(); ++k)
      if (AnunciosSeleçao::IDS[k].load(std::memory_order_relaxed) == 1)
        unlocked.push_back(static_cast<int>(k) + 1);
    return unlocked;
  };
  return standing;
}

void addGameComponents(Registry& registry) {
  registry.add<SelectionCar>();
  registry.add<Garagem>();
  registry.add<SelectionCarMenu>();
  registry.add<PinturaTodosCarros>();
  registry.add<PadraoPinturaCarros>();
  registry.add<AdesivoTodosCarros>();
  registry.add<LojadeSomTodosCarros>();
  registry.add<OficinaTodosCarros>();
  registry.add<SelectionCaixas>();
  registry.add<SeleçaoRodas>();
  registry.add<SetColorUI>();
  registry.add<URL_texture>();
  registry.add<URL_texture0>();
  registry.add<PortaMalasFodaaum>();
  registry.add<UnlockVehicle>();
  registry.add<PositionPersonagem>();
  registry.add<Arrival>();
  registry.add<Distance>();
  registry.add<Trigger>();
  registry.add<Otimizacao>();
  registry.add<Elevador>();
  registry.add<Rotacao>();
  registry.add<Graficos>();
  registry.add<LevelLoader>();
  registry.add<OpenBrowser>();
  registry.add<AdsManager>();
  registry.add<AnunciosSeleçao>();
  registry.add<DATA>();
  registry.add<DesbloqueioCarro>();
  registry.add<AudioPlayer>();
}

}  // namespace rodovia
