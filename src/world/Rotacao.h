#pragma once
// A spinning prop: turns about its own Z axis by 10 x velocidade degrees per second.

#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class Rotacao : public Component {
 public:
  static constexpr const char* typeName = "Rotacao";
  static void describe(Describer<Rotacao>& d) { d.field("velocidade", &Rotacao::velocidade); }

  float velocidade = 20.0f;

  void onFrame() override;
};

}  // namespace rodovia
