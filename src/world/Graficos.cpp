#include "world/Graficos.h"

#include "host/Services.h"
#include "host/UiButton.h"

namespace rodovia {

void Graficos::describe(Describer<Graficos>& d) {
  d.field("DirectionalSombra", &Graficos::DirectionalSombra).required();
  d.field("DirectionalSemSombra", &Graficos::DirectionalSemSombra).required();
  d.field("BotaoBaixo", &Graficos::BotaoBaixo).needs(UiButton::typeName);
  d.field("BotaoMedio", &Graficos::BotaoMedio).needs(UiButton::typeName);
  d.field("BotaoAlto", &Graficos::BotaoAlto).needs(UiButton::typeName);
  d.operation("Baixo", &Graficos::Baixo);
  d.operation("Medio", &Graficos::Medio);
  d.operation("Alto", &Graficos::Alto);
  d.operation("AtivarSombras", &Graficos::AtivarSombras);
  d.operation("DesativarSombras", &Graficos::DesativarSombras);
}

void Graficos::onFrame() {
  const int inUse = services().qualityLevel();
  for (const auto& [button, level] : {std::pair{&BotaoBaixo, kBaixo},
                                      std::pair{&BotaoMedio, kMedio}, std::pair{&BotaoAlto, kAlto}})
    if (button->alive()) (*button)->getComponent<UiButton>().selected = inUse == level;
}

void Graficos::Baixo() {
  services().setQualityLevel(kBaixo);
}
void Graficos::Medio() {
  services().setQualityLevel(kMedio);
}
void Graficos::Alto() {
  services().setQualityLevel(kAlto);
}

void Graficos::AtivarSombras() {
  // Both objects are set each time, so the result does not depend on their earlier state.
  DirectionalSombra->setActive(true);
  DirectionalSemSombra->setActive(false);
}

void Graficos::DesativarSombras() {
  DirectionalSombra->setActive(false);
  DirectionalSemSombra->setActive(true);
}

}  // namespace rodovia
