#include "app/GameComponents.h"

#include "engine/Registry.h"
#include "ownership/Garagem.h"
#include "ownership/SelectionCar.h"

namespace rodovia {

void addAllComponents(Registry& registry) {
  addHostComponents(registry);
  registry.add<SelectionCar>();
  registry.add<Garagem>();
}

}  // namespace rodovia
