/*
 * Offers operations without arguments that pick a quality level or swap two objects. The two
 * groups are independent: changing the level leaves the objects alone.
 */
#include "world/Graficos.h"

#include "host/Services.h"

namespace rodovia {

void Graficos::describe(Describer<Graficos>& d) {
  d.field("DirectionalSombra", &Graficos::DirectionalSombra).required();
  d.field("DirectionalSemSombra", &Graficos::DirectionalSemSombra).required();
  d.operation("Baixo", &Graficos::Baixo);
  d.operation("Medio", &Graficos::Medio);
  d.operation("Alto", &Graficos::Alto);
  d.operation("AtivarSombras", &Graficos::AtivarSombras);
  d.operation("DesativarSombras", &Graficos::DesativarSombras);
}

void Graficos::Baixo() {
  services().setQualityLevel(0);
}
void Graficos::Medio() {
  services().setQualityLevel(1);
}
void Graficos::Alto() {
  // Passes 4, not 2; no operation here selects levels 2 or 3.
  services().setQualityLevel(4);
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
