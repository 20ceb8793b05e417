#pragma once
// The elevator: three mutually exclusive flags, "Subir", "Descer" and "State", kept here and
// pushed to the elevator's animation every frame. The last operation of a frame wins.

#include "host/AnimationController.h"
#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/Ref.h"

namespace rodovia {

class Elevador : public Component {
 public:
  static constexpr const char* typeName = "Elevador";
  static void describe(Describer<Elevador>& d);

  Ref<AnimationController> Anim;
  Array<bool> Boleanas;  // "Subir", "Descer", "State"

  void OpenElevador() { set(true, false, false); }
  void CloseElevador() { set(false, true, false); }

  void onTriggerLeave() override { set(false, false, true); }
  void onFrame() override { SetParameters(); }

 private:
  void set(bool subir, bool descer, bool state);
  void SetParameters();
};

}  // namespace rodovia
