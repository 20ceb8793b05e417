#pragma once
// The settings menu: three graphics quality choices and shadows on or off, by swapping two
// directional lights. The button of the quality level in use is marked selected, every frame,
// so that a level chosen elsewhere (the player's step down on slow frames) shows too.

#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"

namespace rodovia {

class Graficos : public Component {
 public:
  static constexpr const char* typeName = "Graficos";
  static void describe(Describer<Graficos>& d);

  // The host's levels the three choices pick: levels 2 and 3 are never chosen here.
  static constexpr int kBaixo = 0;
  static constexpr int kMedio = 1;
  static constexpr int kAlto = 4;

  ObjectRef DirectionalSombra;     // the light that casts shadows
  ObjectRef DirectionalSemSombra;  // the light without shadows
  // The buttons of the three choices (each optional): the one of the level in use is selected.
  ObjectRef BotaoBaixo;
  ObjectRef BotaoMedio;
  ObjectRef BotaoAlto;

  void onFrame() override;

  void Baixo();
  void Medio();
  void Alto();
  void AtivarSombras();
  void DesativarSombras();
};

}  // namespace rodovia
