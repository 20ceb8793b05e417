/*
 * Measures once per onFrame call and sets Botao's active state from the result.
 */
#include "world/Distance.h"

#include "host/FloatText.h"
#include "host/Log.h"
#include "world/Geometry.h"

namespace rodovia {

void Distance::describe(Describer<Distance>& d) {
  d.field("Botao", &Distance::Botao).required();
  d.field("PontoB", &Distance::PontoB).required();
  d.field("Distançia", &Distance::Distançia);
}

void Distance::onFrame() {
  const glm::vec3 here = object().position();
  const glm::vec3 point = PontoB->position();
  const float d = distance(here, point);
  log().info(floatText(d));
  // The limit itself counts as near: with 3, a distance of 3 shows Botao.
  Botao->setActive(d <= Distançia);
}

}  // namespace rodovia
