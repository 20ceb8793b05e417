#pragma once
// The dealership: the player steps through the showroom's twenty models, buys the selected one
// (which places it in the world at once and hands control back to the walking character) and is
// refused while three cars stand in the world. It also holds the fleet state that the garage and
// the main-menu start share: the bought flags, the world cars and the count of cars in the world.

#include <cstdint>

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"
#include "host/Ref.h"
#include "host/Ui.h"

namespace rodovia {

class Garagem;

class SelectionCar : public Component {
 public:
  static constexpr const char* typeName = "SelectionCar";
  static void describe(Describer<SelectionCar>& d);

  Array<SceneObject> CarrosSeleçao;  // showroom model of each slot
  Array<SceneObject> CarrosJogador;  // the player's world car of each slot
  std::int32_t IndexCar = 0;         // the selected slot; not bounded
  ObjectRef BotaoProximo;            // carries a UiButton
  ObjectRef BotaoAnterior;           // carries a UiButton
  ObjectRef BotaoIniciar;            // the buy button; carries a UiButton
  float QuantidadeCarros = 0.0f;     // the next button shows while IndexCar is below this
  ObjectRef CameraSeleçao;
  bool LimiteDeVeiculos = false;  // true while exactly three cars stand in the world
  float CarrosSpawnados = 0.0f;   // cars in the world, a whole number kept as a float
  ObjectRef AvisoLimiteCarros;
  Ref<UiImage> AvisoCarroComprado;  // "already bought", shown through its enabled flag
  ObjectRef Personagem;
  ObjectRef CamPerso;
  ObjectRef CanvasPerso;
  ObjectRef CarrosConsecionaria;
  ObjectRef CanvasConsecionaria;
  Array<bool> CarrosComprados;  // bought flag of each slot; the garage copies over it
  Ref<Garagem> ScriptGaragem;

  void EntrarConsecionaria();
  void Iniciar();
  void AcoountSpawns();

  void onStart() override;
  void onFrame() override;

 private:
  void Proximo();
  void Anterior();
  // The limit warning in place of the buy button at three cars or more.
  void showLimit();
};

}  // namespace rodovia
