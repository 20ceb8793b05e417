/*
 * Operations and the trigger event only write the flags through set; the animation sees them at
 * the next onFrame.
 */
#include "world/Elevador.h"

#include "host/Physics.h"

namespace rodovia {

void Elevador::describe(Describer<Elevador>& d) {
  d.field("Anim", &Elevador::Anim).required();
  // set and SetParameters use indexes 0 to 2 without checking the length.
  d.field("Boleanas", &Elevador::Boleanas).minLength(3);
  d.needsOnObject(TriggerVolume::typeName);
  d.receivesTriggers();
  d.operation("OpenElevador", &Elevador::OpenElevador);
  d.operation("CloseElevador", &Elevador::CloseElevador);
}

void Elevador::set(bool subir, bool descer, bool state) {
  Boleanas[0] = subir;
  Boleanas[1] = descer;
  Boleanas[2] = state;
}

void Elevador::SetParameters() {
  Anim->setBool("Subir", Boleanas[0]);
  Anim->setBool("Descer", Boleanas[1]);
  Anim->setBool("State", Boleanas[2]);
}

}  // namespace rodovia
