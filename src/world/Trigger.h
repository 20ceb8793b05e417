#pragma once
// Swaps two objects while a body is inside the trigger volume of this object: Objeto shows and
// MobileDrag hides on entering, the reverse on leaving. Every body counts, so the first of two
// bodies to leave already restores the outside arrangement.

#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"
#include "host/Physics.h"

namespace rodovia {

class Trigger : public Component {
 public:
  static constexpr const char* typeName = "Trigger";
  static void describe(Describer<Trigger>& d) {
    d.field("Objeto", &Trigger::Objeto).required();
    d.field("MobileDrag", &Trigger::MobileDrag).required();
    d.needsOnObject(TriggerVolume::typeName);
    d.receivesTriggers();
  }

  ObjectRef Objeto;
  ObjectRef MobileDrag;

  void onTriggerEnter() override {
    Objeto->setActive(true);
    MobileDrag->setActive(false);
  }
  void onTriggerLeave() override {
    Objeto->setActive(false);
    MobileDrag->setActive(true);
  }
};

}  // namespace rodovia
