#pragma once
// The settings menu: three graphics quality choices and shadows on or off, by swapping two
// directional lights.

#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"

namespace rodovia {

class Graficos : public Component {
 public:
  static constexpr const char* typeName = "Graficos";
  static void describe(Describer<Graficos>& d);

  ObjectRef DirectionalSombra;     // the light that casts shadows
  ObjectRef DirectionalSemSombra;  // the light without shadows

  void Baixo();
  void Medio();
  // Level 4 of the host's list, not 2: levels 2 and 3 are never chosen here.
  void Alto();
  void AtivarSombras();
  void DesativarSombras();
};

}  // namespace rodovia
