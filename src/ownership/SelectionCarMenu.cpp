/*
 * Records which car slot the player picks in the main menu and starts the game with it. The CarroN
 * operations lead to escolher, which stores the slot and refreshes the start buttons; Iniciar
 * later acts on whatever slot is stored. The fleet state lives in the dealership and the garage,
 * so Iniciar writes into both as well as swapping the menu for the walking character.
 */
#include "ownership/SelectionCarMenu.h"

#include <array>
#include <utility>

#include "ownership/CarSlots.h"
#include "ownership/Garagem.h"
#include "ownership/SelectionCar.h"

namespace rodovia {

void SelectionCarMenu::describe(Describer<SelectionCarMenu>& d) {
  using M = SelectionCarMenu;
  d.field("IndexVehicle", &M::IndexVehicle);
  d.field("Script", &M::Script).required();
  d.field("CameraMenu", &M::CameraMenu).required();
  d.field("CanvasMenu", &M::CanvasMenu).required();
  // escolher indexes this array up to kCarSlots - 1 with no test of its own, hence the minimum
  // length.
  d.field("BotoesIniciar", &M::BotoesIniciar).required().minLength(kCarSlots);
  d.field("ScriptGaragem", &M::ScriptGaragem).required();
  // Too many rows would not compile, but too few would leave null entries that the loop below
  // still registers.
  static constexpr std::array<std::pair<const char*, void (M::*)()>, kCarSlots> choices{{
      {"Carro1", &M::Carro1},   {"Carro2", &M::Carro2},   {"Carro3", &M::Carro3},
      {"Carro4", &M::Carro4},   {"Carro5", &M::Carro5},   {"Carro6", &M::Carro6},
      {"Carro7", &M::Carro7},   {"Carro8", &M::Carro8},   {"Carro9", &M::Carro9},
      {"Carro10", &M::Carro10}, {"Carro11", &M::Carro11}, {"Carro12", &M::Carro12},
      {"Carro13", &M::Carro13}, {"Carro14", &M::Carro14}, {"Carro15", &M::Carro15},
      {"Carro16", &M::Carro16}, {"Carro17", &M::Carro17}, {"Carro18", &M::Carro18},
      {"Carro19", &M::Carro19}, {"Carro20", &M::Carro20},
  }};
  for (const auto& [name, choice] : choices) d.operation(name, choice);
  d.operation("Iniciar", &M::Iniciar);
}

// Visits every slot so that the button of an earlier choice goes off: Carro3 passes 2, which
// leaves only button 2 showing.
void SelectionCarMenu::escolher(std::int32_t slot) {
  IndexVehicle = slot;
  for (std::int32_t i = 0; i < kCarSlots; ++i) BotoesIniciar[i].setActive(i == slot);
}

void SelectionCarMenu::Iniciar() {
  SelectionCar& dealership = *Script;
  // Counted on every start, before anything else and without the three-car test.
  dealership.CarrosSpawnados += 1.0f;
  // IndexVehicle is a public, described field, so its value need not come from escolher; it is
  // tested before it indexes four arrays.
  if (!isCarSlot(IndexVehicle)) return;
  const std::int32_t k = IndexVehicle;
  dealership.CarrosJogador[k].setActive(true);
  dealership.Personagem->setActive(true);
  dealership.CamPerso->setActive(true);
  dealership.CanvasPerso->setActive(true);
  CanvasMenu->setActive(false);
  CameraMenu->setActive(false);
  dealership.CarrosComprados[k] = true;
  ScriptGaragem->CarrosDrop[k] = true;
  ScriptGaragem->GroupsCarros1[k].setActive(true);
}

}  // namespace rodovia
