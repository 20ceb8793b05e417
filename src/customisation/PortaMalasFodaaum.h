#pragma once
// A car's trunk lid. A button toggles the target between open and closed; every frame the lid's
// local rotation moves toward the target by the fraction of the way that the frame time gives
// (normalised linear interpolation), so it swings smoothly, ever slower as it arrives, and turns
// back from wherever it is when the target changes. It starts toward closed.

#include <glm/vec3.hpp>

#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"

namespace rodovia {

class PortaMalasFodaaum : public Component {
 public:
  static constexpr const char* typeName = "PortaMalasFodaaum";
  static void describe(Describer<PortaMalasFodaaum>& d);

  ObjectRef PortaMalas;          // the lid
  glm::vec3 RotacAberto{0.0f};   // open, Euler angles in degrees
  glm::vec3 RotacFechada{0.0f};  // closed, Euler angles in degrees
  ObjectRef Botao;               // carries the open/close UiButton

  void AbrirFecharPortaMalas() { NDS = !NDS; }

  void onStart() override;
  void onFrame() override;

 private:
  bool NDS = false;  // the target: true open, false closed
};

}  // namespace rodovia
