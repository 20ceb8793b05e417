/*
 * Finds the player once at start, then each frame sets every listed object's active flag from its
 * distance to that player.
 */
#include "world/Otimizacao.h"

#include "world/Geometry.h"

namespace rodovia {

void Otimizacao::describe(Describer<Otimizacao>& d) {
  d.field("_OBJETOS", &Otimizacao::_OBJETOS).required();
  d.field("JOGADOR", &Otimizacao::JOGADOR);
  d.field("DistanciaDoPlayer", &Otimizacao::DistanciaDoPlayer);
  d.field("DistanciaMaxima", &Otimizacao::DistanciaMaxima);
  // An empty list needs no player, so it passes even without the tag.
  d.check([](const Otimizacao& c) -> std::string {
    if (!c._OBJETOS.isSet() || c._OBJETOS.size() == 0 || c.findWithTag("Player")) return {};
    return "no object carries the tag \"Player\", from which Otimizacao measures";
  });
}

void Otimizacao::onStart() {
  JOGADOR = findWithTag("Player");
}

void Otimizacao::onFrame() {
  for (const SceneObject& target : _OBJETOS.items()) {
    // The player afresh each time.
    const float d = distance(JOGADOR->position(), target.position());
    // At exactly DistanciaMaxima the object goes off; a NaN distance leaves it on.
    target.setActive(!(d >= DistanciaMaxima));
    DistanciaDoPlayer = d;
  }
}

}  // namespace rodovia
