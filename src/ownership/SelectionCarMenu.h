#pragma once
// The main-menu start: the player chooses one of the twenty cars (CarroN shows only that slot's
// start button) and starts with it, which places the car like a purchase but counts it without
// the three-car test and hands the screen from the menu to the walking character.

#include <cstdint>

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"
#include "host/Ref.h"

namespace rodovia {

class Garagem;
class SelectionCar;

class SelectionCarMenu : public Component {
 public:
  static constexpr const char* typeName = "SelectionCarMenu";
  static void describe(Describer<SelectionCarMenu>& d);

  std::int32_t IndexVehicle = 0;  // the chosen slot
  Ref<SelectionCar> Script;       // the dealership, holder of the fleet state
  ObjectRef CameraMenu;
  ObjectRef CanvasMenu;
  Array<SceneObject> BotoesIniciar;  // the start button of each slot
  Ref<Garagem> ScriptGaragem;

  void Iniciar();

  void Carro1() { escolher(0); }
  void Carro2() { escolher(1); }
  void Carro3() { escolher(2); }
  void Carro4() { escolher(3); }
  void Carro5() { escolher(4); }
  void Carro6() { escolher(5); }
  void Carro7() { escolher(6); }
  void Carro8() { escolher(7); }
  void Carro9() { escolher(8); }
  void Carro10() { escolher(9); }
  void Carro11() { escolher(10); }
  void Carro12() { escolher(11); }
  void Carro13() { escolher(12); }
  void Carro14() { escolher(13); }
  void Carro15() { escolher(14); }
  void Carro16() { escolher(15); }
  void Carro17() { escolher(16); }
  void Carro18() { escolher(17); }
  void Carro19() { escolher(18); }
  void Carro20() { escolher(19); }

 private:
  void escolher(std::int32_t slot);
};

}  // namespace rodovia
