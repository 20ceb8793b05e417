#include "customisation/SelectionCaixas.h"

namespace rodovia {

void SelectionCaixas::describe(Describer<SelectionCaixas>& d) {
  d.field("Caixas", &SelectionCaixas::Caixas);
  d.field("Index", &SelectionCaixas::Index);
  d.field("QuantidadeCaixas", &SelectionCaixas::QuantidadeCaixas);
  d.field("BotaoProximo", &SelectionCaixas::BotaoProximo);
  d.field("BotaoAnterior", &SelectionCaixas::BotaoAnterior);
  d.operation("Proximo", &SelectionCaixas::Proximo);
  d.operation("Anterior", &SelectionCaixas::Anterior);
}

void SelectionCaixas::onFrame() {
  for (std::size_t i = 0; i < Caixas.size(); ++i) {
    Caixas[static_cast<std::int64_t>(i)].setActive(false);
    Caixas[Index].setActive(true);
  }
  BotaoAnterior.setActive(Index != 0);
  BotaoProximo.setActive(Index != QuantidadeCaixas);
}

}  // namespace rodovia
