#include "customisation/SelecaoRodas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/UiButton.h"

namespace rodovia {

void SeleçaoRodas::describe(Describer<SeleçaoRodas>& d) {
  d.field("Rodas", &SeleçaoRodas::Rodas).required();
  d.field("RodasIndex", &SeleçaoRodas::RodasIndex);
  d.field("BotaoProximo", &SeleçaoRodas::BotaoProximo).required().needs(UiButton::typeName);
  d.field("BotaoAnterior", &SeleçaoRodas::BotaoAnterior).required().needs(UiButton::typeName);
  d.field("QuantidadeFrente", &SeleçaoRodas::QuantidadeFrente);
  d.field("QuantidadeTraz", &SeleçaoRodas::QuantidadeTraz);
  // Every choice up to the highest one offered needs its group of four wheels.
  d.check([](const SeleçaoRodas& c) -> std::string {
    if (!c.Rodas.isSet() || !(c.QuantidadeFrente >= 0.0f)) return {};
    const float highest = std::min(std::floor(c.QuantidadeFrente), float{kWheelChoices - 1});
    const auto needed = static_cast<std::size_t>(highest + 1.0f) * kWheelsPerChoice;
    if (c.Rodas.size() >= needed) return {};
    return "Rodas has " + std::to_string(c.Rodas.size()) + " wheels; choices up to " +
           std::to_string(static_cast<int>(highest)) + " need " + std::to_string(needed);
  });
}

void SeleçaoRodas::onStart() {
  BotaoProximo->getComponent<UiButton>().addListener(*this, "Proximo", [this] { Proximo(); });
  BotaoAnterior->getComponent<UiButton>().addListener(*this, "Anterior", [this] { Anterior(); });
}

void SeleçaoRodas::onFrame() {
  for (std::size_t i = 0; i < Rodas.size(); ++i) {
    Rodas[static_cast<std::int64_t>(i)].setActive(false);
    Rodas[RodasIndex].setActive(true);
  }
  // `!=` is true for a NaN limit, so the button stays shown.
  BotaoProximo->setActive(QuantidadeFrente != static_cast<float>(RodasIndex));
  BotaoAnterior->setActive(QuantidadeTraz != static_cast<float>(RodasIndex));

  // The loop above left the single entry at RodasIndex active; for choices 1 to 17 that entry
  // belongs to another choice's group and is taken back once the group is shown.
  if (RodasIndex >= 0 && RodasIndex < kWheelChoices) {
    const std::int64_t first = std::int64_t{RodasIndex} * kWheelsPerChoice;
    for (std::int64_t w = 0; w < kWheelsPerChoice; ++w) Rodas[first + w].setActive(true);
    if (RodasIndex != 0) Rodas[RodasIndex].setActive(false);
  }
}

}  // namespace rodovia
