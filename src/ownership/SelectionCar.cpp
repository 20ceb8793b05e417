/*
 * Runs the car dealership: browsing models, buying the selected one and showing the cars already
 * bought. The browse buttons just move the index; the per-frame refresh turns the index and the
 * bought flags into visible models, buttons and world cars. A purchase writes the garage's flags
 * as well as its own, because the garage copies its flags over these each frame. The spawn count,
 * raised by AcoountSpawns and lowered by garage sales, decides whether buying is allowed.
 */
#include "ownership/SelectionCar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/UiButton.h"
#include "ownership/CarSlots.h"
#include "ownership/Garagem.h"

namespace rodovia {

void SelectionCar::describe(Describer<SelectionCar>& d) {
  d.field("CarrosSeleçao", &SelectionCar::CarrosSeleçao).required();
  d.field("CarrosJogador", &SelectionCar::CarrosJogador).required().minLength(kCarSlots);
  d.field("IndexCar", &SelectionCar::IndexCar);
  d.field("BotaoProximo", &SelectionCar::BotaoProximo).required().needs(UiButton::typeName);
  d.field("BotaoAnterior", &SelectionCar::BotaoAnterior).required().needs(UiButton::typeName);
  d.field("BotaoIniciar", &SelectionCar::BotaoIniciar).required().needs(UiButton::typeName);
  d.field("QuantidadeCarros", &SelectionCar::QuantidadeCarros);
  d.field("CameraSeleçao", &SelectionCar::CameraSeleçao).required();
  d.field("LimiteDeVeiculos", &SelectionCar::LimiteDeVeiculos);
  d.field("CarrosSpawnados", &SelectionCar::CarrosSpawnados);
  d.field("AvisoLimiteCarros", &SelectionCar::AvisoLimiteCarros).required();
  d.field("AvisoCarroComprado", &SelectionCar::AvisoCarroComprado).required();
  d.field("Personagem", &SelectionCar::Personagem).required();
  d.field("CamPerso", &SelectionCar::CamPerso).required();
  d.field("CanvasPerso", &SelectionCar::CanvasPerso).required();
  d.field("CarrosConsecionaria", &SelectionCar::CarrosConsecionaria).required();
  d.field("CanvasConsecionaria", &SelectionCar::CanvasConsecionaria).required();
  d.field("CarrosComprados", &SelectionCar::CarrosComprados).minLength(kCarSlots);
  d.field("ScriptGaragem", &SelectionCar::ScriptGaragem).required();
  // Browsing reaches every slot up to the smallest whole number not below QuantidadeCarros.
  d.check([](const SelectionCar& c) -> std::string {
    if (!c.CarrosSeleçao.isSet() || !std::isfinite(c.QuantidadeCarros)) return {};
    // With QuantidadeCarros 4.5 the next button is still shown at index 4 and hidden at 5, so
    // slots 0 to 5 must exist: last is 5 and the array needs 6 models.
    const float last = std::max(0.0f, std::ceil(c.QuantidadeCarros));
    if (static_cast<float>(c.CarrosSeleçao.size()) > last) return {};
    return "CarrosSeleçao has " + std::to_string(c.CarrosSeleçao.size()) +
           " models; browsing reaches slot " + std::to_string(static_cast<long>(last));
  });
  // The refresh hides sold cars while the player is away, so a purchase must not switch it off.
  d.check([](const SelectionCar& c) -> std::string {
    // Parents are walked too, since switching off an ancestor would stop the refresh as well.
    for (SceneObject at = c.object(); at.isSet(); at = at.parent())
      for (const SceneObject& off :
           {c.CarrosConsecionaria.peek(), c.CameraSeleçao.peek(), c.CanvasConsecionaria.peek()})
        if (off.isSet() && at == off)
          return "SelectionCar sits on " + at.path() +
                 ", which a purchase switches off; sold cars would stay in the world";
    return {};
  });
  d.operation("EntrarConsecionaria", &SelectionCar::EntrarConsecionaria);
  d.operation("Iniciar", &SelectionCar::Iniciar);
  d.operation("AcoountSpawns", &SelectionCar::AcoountSpawns);
}

// Switches the button's object, whereas the bought state switches its UiButton component, so
// neither overwrites the other. A NaN count matches neither branch and leaves both objects as they
// were.
void SelectionCar::showLimit() {
  if (CarrosSpawnados >= 3.0f) {
    AvisoLimiteCarros->setActive(true);
    BotaoIniciar->setActive(false);
  } else if (CarrosSpawnados < 3.0f) {
    AvisoLimiteCarros->setActive(false);
    BotaoIniciar->setActive(true);
  }
}

void SelectionCar::EntrarConsecionaria() {
  getComponent<SelectionCar>().setEnabled(true);
  // Slot 0, not the selected slot: the next refresh sets the flag from the selected slot.
  BotaoIniciar->getComponent<UiButton>().setEnabled(!CarrosComprados[0]);
  showLimit();
}

void SelectionCar::onStart() {
  BotaoProximo->getComponent<UiButton>().addListener(*this, "Proximo", [this] { Proximo(); });
  BotaoAnterior->getComponent<UiButton>().addListener(*this, "Anterior", [this] { Anterior(); });
  AvisoCarroComprado->setEnabled(false);
}

void SelectionCar::Proximo() {
  ++IndexCar;
}
void SelectionCar::Anterior() {
  --IndexCar;
}

void SelectionCar::onFrame() {
  LimiteDeVeiculos = CarrosSpawnados == 3.0f;

  for (std::size_t i = 0; i < CarrosSeleçao.size(); ++i) {
    // At i equal to IndexCar the model goes off and straight back on, so the selected one ends
    // active and the others inactive. An empty array skips the loop and is not indexed.
    CarrosSeleçao[static_cast<std::int64_t>(i)].setActive(false);
    CarrosSeleçao[IndexCar].setActive(true);
  }

  // A NaN bound compares false with everything, so `!(a >= b)` keeps the button shown.
  BotaoProximo->setActive(!(static_cast<float>(IndexCar) >= QuantidadeCarros));
  BotaoAnterior->setActive(IndexCar > 0);

  // Outside 0 to 19 no bought flag is read, and the button and notice keep their last state.
  if (isCarSlot(IndexCar)) {
    if (CarrosComprados[IndexCar]) {
      BotaoIniciar->getComponent<UiButton>().setEnabled(false);
      AvisoCarroComprado->setEnabled(true);
    } else {
      BotaoIniciar->getComponent<UiButton>().setEnabled(true);
      AvisoCarroComprado->setEnabled(false);
    }
  }

  for (std::int32_t k = 0; k < kCarSlots; ++k) CarrosJogador[k].setActive(CarrosComprados[k]);
}

void SelectionCar::Iniciar() {
  // The negated test also refuses a NaN count.
  if (!(CarrosSpawnados < 3.0f)) return;
  if (!isCarSlot(IndexCar)) return;
  const std::int32_t k = IndexCar;
  CarrosJogador[k].setActive(true);
  Personagem->setActive(true);
  CamPerso->setActive(true);
  CanvasPerso->setActive(true);
  CarrosConsecionaria->setActive(false);
  CameraSeleçao->setActive(false);
  CanvasConsecionaria->setActive(false);
  CarrosComprados[k] = true;
  // Without this the garage's next copy would clear the bought flag set above, and the refresh
  // would hide the car again.
  ScriptGaragem->CarrosDrop[k] = true;
  ScriptGaragem->GroupsCarros1[k].setActive(true);
}

// Iniciar leaves the count unchanged; it rises here. Going from 2 to 3, showLimit hides the button
// and shows the limit warning.
void SelectionCar::AcoountSpawns() {
  CarrosSpawnados += 1.0f;
  showLimit();
}

}  // namespace rodovia
