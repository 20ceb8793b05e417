#pragma once
// Distance culling: each frame every listed object is active only while it is nearer to the
// player (the object tagged "Player") than DistanciaMaxima. Culled objects are still measured, so
// they come back as soon as the player does.

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"

namespace rodovia {

class Otimizacao : public Component {
 public:
  static constexpr const char* typeName = "Otimizacao";
  static void describe(Describer<Otimizacao>& d);

  Array<SceneObject> _OBJETOS;
  ObjectRef JOGADOR;               // found before the first frame
  float DistanciaDoPlayer = 0.0f;  // the distance computed last
  float DistanciaMaxima = 100.0f;  // objects this far or farther are switched off

  void onStart() override;
  void onFrame() override;
};

}  // namespace rodovia
