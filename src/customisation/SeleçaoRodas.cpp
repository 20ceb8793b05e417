#include "customisation/SeleçaoRodas.h"

#include "host/UiButton.h"

namespace rodovia {

void SeleçaoRodas::describe(Describer<SeleçaoRodas>& d) {
  d.field("Rodas", &SeleçaoRodas::Rodas).minLength(kWheelChoices * kWheelsPerChoice);
  d.field("RodasIndex", &SeleçaoRodas::RodasIndex);
  d.field("BotaoProximo", &SeleçaoRodas::BotaoProximo).needs(UiButton::typeName);
  d.field("BotaoAnterior", &SeleçaoRodas::BotaoAnterior).needs(UiButton::typeName);
  d.field("QuantidadeFrente", &SeleçaoRodas::QuantidadeFrente);
  d.field("QuantidadeTraz", &SeleçaoRodas::QuantidadeTraz);
}

void SeleçaoRodas::onStart() {
  BotaoProximo.getComponent<UiButton>().addListener(*this, "Proximo", [this] { Proximo(); });
  BotaoAnterior.getComponent<UiButton>().addListener(*this, "Anterior", [this] { Anterior(); });
}

void SeleçaoRodas::onFrame() {
  for (std::size_t i = 0; i < Rodas.size(); ++i) {
    Rodas[static_cast<std::int64_t>(i)].setActive(false);
    Rodas[RodasIndex].setActive(true);
  }
  // `!=` is true for a NaN limit, so the button stays shown.
  BotaoProximo.setActive(QuantidadeFrente != static_cast<float>(RodasIndex));
  BotaoAnterior.setActive(QuantidadeTraz != static_cast<float>(RodasIndex));

  // The loop above left the single entry at RodasIndex active; for choices 1 to 17 that entry
  // belongs to another choice's group and is taken back once the group is shown.
  if (RodasIndex >= 0 && RodasIndex < kWheelChoices) {
    const std::int64_t first = std::int64_t{RodasIndex} * kWheelsPerChoice;
    for (std::int64_t w = 0; w < kWheelsPerChoice; ++w) Rodas[first + w].setActive(true);
    if (RodasIndex != 0) Rodas[RodasIndex].setActive(false);
  }
}

}  // namespace rodovia
