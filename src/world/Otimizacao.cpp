#include "world/Otimizacao.h"

#include "world/Geometry.h"

namespace rodovia {

void Otimizacao::describe(Describer<Otimizacao>& d) {
  d.field("_OBJETOS", &Otimizacao::_OBJETOS);
  d.field("JOGADOR", &Otimizacao::JOGADOR);
  d.field("DistanciaDoPlayer", &Otimizacao::DistanciaDoPlayer);
  d.field("DistanciaMaxima", &Otimizacao::DistanciaMaxima);
}

void Otimizacao::onStart() {
  JOGADOR = findWithTag("Player");
}

void Otimizacao::onFrame() {
  const std::size_t count = _OBJETOS.size();
  for (std::size_t i = 0; i < count; ++i) {
    const SceneObject& target = _OBJETOS[static_cast<std::int64_t>(i)];
    const glm::vec3 player = JOGADOR.position();  // afresh for every entry
    DistanciaDoPlayer = distance(player, target.position());
    target.setActive(!(DistanciaDoPlayer >= DistanciaMaxima));
  }
}

}  // namespace rodovia
