#pragma once
// The garage: a group for each owned car, and the sale of cars. Its dropped flags are the lasting
// record of ownership; each frame it copies them over the dealership's bought flags, and the
// dealership's refresh then shows the world cars of bought slots only, so a sale reaches the
// world within one or two frames.

#include <cstdint>

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/Ref.h"

namespace rodovia {

class SelectionCar;

class Garagem : public Component {
 public:
  static constexpr const char* typeName = "Garagem";
  static void describe(Describer<Garagem>& d);

  Ref<SelectionCar> Script;          // the dealership
  Array<bool> CarrosDrop;            // dropped flag of each slot: placed and not sold
  Array<SceneObject> GroupsCarros1;  // garage group of each slot

  void onFrame() override;

  // Venda<N> sells the car of slot N - 1. A sale does not look at the dropped flag first; the
  // scene offers each sale button inside its slot's group. The car being driven is not sold:
  // its group hides while it is driven, and its sale is refused.
  void Venda1() { vender(0); }
  void Venda2() { vender(1); }
  void Venda3() { vender(2); }
  void Venda4() { vender(3); }
  void Venda5() { vender(4); }
  void Venda6() { vender(5); }
  void Venda7() { vender(6); }
  void Venda8() { vender(7); }
  void Venda9() { vender(8); }
  void Venda10() { vender(9); }
  void Venda11() { vender(10); }
  void Venda12() { vender(11); }
  void Venda13() { vender(12); }
  void Venda14() { vender(13); }
  void Venda15() { vender(14); }
  void Venda16() { vender(15); }
  void Venda17() { vender(16); }
  void Venda18() { vender(17); }
  void Venda19() { vender(18); }
  void Venda20() { vender(19); }

 private:
  void vender(std::int32_t slot);
  // Whether the world car of the slot is the one being driven.
  bool driven(std::int32_t slot) const;
};

}  // namespace rodovia
