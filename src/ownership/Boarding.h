#pragma once
// Boarding and leaving a car, and keeping one object at another's position. UnlockVehicle sits on
// each drivable car, beside its VehicleController.

#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"

namespace rodovia {

class UnlockVehicle : public Component {
 public:
  static constexpr const char* typeName = "UnlockVehicle";
  static void describe(Describer<UnlockVehicle>& d);

  ObjectRef VehicleCanvas;     // the driving controls
  ObjectRef CameraPersonagem;  // the character's camera
  ObjectRef CameraCarro;       // the driving camera
  ObjectRef CanvasPersonagem;  // the character's controls
  ObjectRef Personagem;        // the walking character
  ObjectRef Target;            // where the moved object is put on leaving
  ObjectRef Target1;           // the object put there

  // Board: the car takes control, the driving camera and controls show, the character goes.
  // Refused while the character is not walking (it is in a car already).
  void Unlock();
  // Leave: the reverse, then Target1 is put at Target in the same call, with no frame between.
  void Block();
};

class PositionPersonagem : public Component {
 public:
  static constexpr const char* typeName = "PositionPersonagem";
  static void describe(Describer<PositionPersonagem>& d);

  ObjectRef Target;   // followed
  ObjectRef Target1;  // moved to Target's world position each frame; its rotation stays

  void onFrame() override { Target1->setPosition(Target->position()); }
};

}  // namespace rodovia
