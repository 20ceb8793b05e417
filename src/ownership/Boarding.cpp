#include "ownership/Boarding.h"

#include "host/VehicleController.h"

namespace rodovia {

void UnlockVehicle::describe(Describer<UnlockVehicle>& d) {
  using U = UnlockVehicle;
  d.field("VehicleCanvas", &U::VehicleCanvas).required();
  d.field("CameraPersonagem", &U::CameraPersonagem).required();
  d.field("CameraCarro", &U::CameraCarro).required();
  d.field("CanvasPersonagem", &U::CanvasPersonagem).required();
  d.field("Personagem", &U::Personagem).required();
  d.field("Target", &U::Target).required();
  d.field("Target1", &U::Target1).required();
  d.needsOnObject(VehicleController::typeName);
  d.operation("Unlock", &U::Unlock);
  d.operation("Block", &U::Block);
}

void UnlockVehicle::Unlock() {
  // Only the walking character boards: while it is out of the world it is in another car, and
  // boarding this one too would put one throttle on both.
  VehicleController& controller = getComponent<VehicleController>();
  if (!Personagem->activeInWorld()) return;
  controller.setEnabled(true);
  VehicleCanvas->setActive(true);
  CameraCarro->setActive(true);
  CameraPersonagem->setActive(false);
  Personagem->setActive(false);
  CanvasPersonagem->setActive(false);
}

void UnlockVehicle::Block() {
  getComponent<VehicleController>().setEnabled(false);
  VehicleCanvas->setActive(false);
  CameraCarro->setActive(false);
  CameraPersonagem->setActive(true);
  Personagem->setActive(true);
  CanvasPersonagem->setActive(true);
  // Copies the position once; later movement of Target is not followed from here.
  Target1->setPosition(Target->position());
}

void PositionPersonagem::describe(Describer<PositionPersonagem>& d) {
  d.field("Target", &PositionPersonagem::Target).required();
  d.field("Target1", &PositionPersonagem::Target1).required();
}

}  // namespace rodovia
