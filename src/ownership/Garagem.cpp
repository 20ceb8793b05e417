#include "ownership/Garagem.h"

#include <array>
#include <string>

#include "host/VehicleController.h"
#include "ownership/CarSlots.h"
#include "ownership/SelectionCar.h"

namespace rodovia {

void Garagem::describe(Describer<Garagem>& d) {
  d.field("Script", &Garagem::Script).required();
  // onFrame indexes every slot without a bounds test, hence the minimum length.
  d.field("CarrosDrop", &Garagem::CarrosDrop).minLength(kCarSlots);
  d.field("GroupsCarros1", &Garagem::GroupsCarros1).required().minLength(kCarSlots);
  static constexpr std::array<std::pair<const char*, void (Garagem::*)()>, kCarSlots> sales{{
      {"Venda1", &Garagem::Venda1},   {"Venda2", &Garagem::Venda2},
      {"Venda3", &Garagem::Venda3},   {"Venda4", &Garagem::Venda4},
      {"Venda5", &Garagem::Venda5},   {"Venda6", &Garagem::Venda6},
      {"Venda7", &Garagem::Venda7},   {"Venda8", &Garagem::Venda8},
      {"Venda9", &Garagem::Venda9},   {"Venda10", &Garagem::Venda10},
      {"Venda11", &Garagem::Venda11}, {"Venda12", &Garagem::Venda12},
      {"Venda13", &Garagem::Venda13}, {"Venda14", &Garagem::Venda14},
      {"Venda15", &Garagem::Venda15}, {"Venda16", &Garagem::Venda16},
      {"Venda17", &Garagem::Venda17}, {"Venda18", &Garagem::Venda18},
      {"Venda19", &Garagem::Venda19}, {"Venda20", &Garagem::Venda20},
  }};
  for (const auto& [name, sale] : sales) d.operation(name, sale);
}

void Garagem::onFrame() {
  SelectionCar& dealership = *Script;
  for (std::int32_t k = 0; k < kCarSlots; ++k) {
    dealership.CarrosComprados[k] = CarrosDrop[k];
    // Selling the car under the player would leave nobody to play: an owned car's group shows
    // only while it is parked.
    if (CarrosDrop[k]) GroupsCarros1[k].setActive(!driven(k));
  }
}

bool Garagem::driven(std::int32_t slot) const {
  const Array<SceneObject>& cars = Script->CarrosJogador;
  if (!cars.isSet() || static_cast<std::size_t>(slot) >= cars.size()) return false;
  const SceneObject car = cars[slot];
  if (!car.alive() || !car.activeInWorld()) return false;
  const auto* controller = car.findComponent<VehicleController>();
  return controller != nullptr && controller->enabled();
}

void Garagem::vender(std::int32_t slot) {
  if (driven(slot)) return;
  Script->CarrosSpawnados -= 1.0f;
  CarrosDrop[slot] = false;
  GroupsCarros1[slot].setActive(false);
  // The dealership's refresh, which takes sold cars out of the world, runs only once the player
  // has entered the dealership; before that the garage takes the sold car out itself, or it
  // would stay in the world to be boarded.
  if (!Script->enabled()) Script->CarrosJogador[slot].setActive(false);
}

}  // namespace rodovia
