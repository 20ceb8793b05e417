/*
 * Keeps the chosen box visible and the buttons in step with Index; Proximo and Anterior change
 * only the number, and the next onFrame shows the result.
 */
#include "customisation/SelectionCaixas.h"

#include <string>

namespace rodovia {

void SelectionCaixas::describe(Describer<SelectionCaixas>& d) {
  d.field("Caixas", &SelectionCaixas::Caixas).required();
  d.field("Index", &SelectionCaixas::Index);
  d.field("QuantidadeCaixas", &SelectionCaixas::QuantidadeCaixas);
  d.field("BotaoProximo", &SelectionCaixas::BotaoProximo).required();
  d.field("BotaoAnterior", &SelectionCaixas::BotaoAnterior).required();
  // Browsing reaches every box up to QuantidadeCaixas.
  d.check([](const SelectionCaixas& c) -> std::string {
    // Testing for a negative limit first keeps the cast from turning -1 into a huge count. A limit
    // of 2 needs three boxes, as indexes start at 0.
    if (!c.Caixas.isSet() || c.QuantidadeCaixas < 0 ||
        c.Caixas.size() > static_cast<std::size_t>(c.QuantidadeCaixas))
      return {};
    return "Caixas has " + std::to_string(c.Caixas.size()) + " boxes; browsing reaches box " +
           std::to_string(c.QuantidadeCaixas);
  });
  d.operation("Proximo", &SelectionCaixas::Proximo);
  d.operation("Anterior", &SelectionCaixas::Anterior);
}

void SelectionCaixas::onFrame() {
  for (std::size_t i = 0; i < Caixas.size(); ++i) {
    Caixas[static_cast<std::int64_t>(i)].setActive(false);
    // Repeated after each clear, so the chosen box ends up active; an empty array never gets here.
    Caixas[Index].setActive(true);
  }
  BotaoAnterior->setActive(Index != 0);
  BotaoProximo->setActive(Index != QuantidadeCaixas);
}

}  // namespace rodovia
