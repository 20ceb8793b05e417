#include "app/GameComponents.h"

#include "customisation/OptionPanels.h"
#include "customisation/SelectionCaixas.h"
#include "customisation/SeleçaoRodas.h"
#include "engine/Registry.h"
#include "ownership/Garagem.h"
#include "ownership/SelectionCar.h"
#include "ownership/SelectionCarMenu.h"

namespace rodovia {

void addAllComponents(Registry& registry) {
  addHostComponents(registry);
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
}

}  // namespace rodovia
