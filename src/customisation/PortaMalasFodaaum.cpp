/*
 * Hooks the button to the toggle at start, then in each frame turns the lid part of the way toward
 * the pose the toggle selects.
 */
#include "customisation/PortaMalasFodaaum.h"

#include "host/Rotation.h"
#include "host/Services.h"
#include "host/UiButton.h"

namespace rodovia {

void PortaMalasFodaaum::describe(Describer<PortaMalasFodaaum>& d) {
  d.field("PortaMalas", &PortaMalasFodaaum::PortaMalas).required();
  d.field("RotacAberto", &PortaMalasFodaaum::RotacAberto);
  d.field("RotacFechada", &PortaMalasFodaaum::RotacFechada);
  d.field("Botao", &PortaMalasFodaaum::Botao).required().needs(UiButton::typeName);
  d.operation("AbrirFecharPortaMalas", &PortaMalasFodaaum::AbrirFecharPortaMalas);
}

void PortaMalasFodaaum::onStart() {
  Botao->getComponent<UiButton>().addListener(*this, "AbrirFecharPortaMalas",
                                              [this] { AbrirFecharPortaMalas(); });
}

void PortaMalasFodaaum::onFrame() {
  const glm::quat current = PortaMalas->localRotation();
  const glm::vec3 degrees = NDS ? RotacAberto : RotacFechada;
  const float toRadians = 3.14159265f / 180.0f;
  const glm::quat target = rotationFromEulerRadians(degrees * toRadians);
  // With a frame time of 0.02 the lid covers about 2% of the turn still left; since the start is
  // read back from the lid, no progress is stored.
  PortaMalas->setLocalRotation(nlerp(current, target, services().frameTime()));
}

}  // namespace rodovia
