/*
 * Turns by frame time: 0.02 s at velocidade 20 gives 4 degrees.
 */
#include "world/Rotacao.h"

#include "host/Services.h"

namespace rodovia {

void Rotacao::onFrame() {
  const float t = services().frameTime();
  object().rotate({0.0f, 0.0f, (t * 10.0f) * velocidade});
}

}  // namespace rodovia
