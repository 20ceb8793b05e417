#pragma once
// Shows a button while this object is near a point, and logs the distance every frame.

#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"

namespace rodovia {

class Distance : public Component {
 public:
  static constexpr const char* typeName = "Distance";
  static void describe(Describer<Distance>& d);

  ObjectRef Botao;         // shown near the point
  ObjectRef PontoB;        // the point
  float Distançia = 0.0f;  // the greatest distance at which Botao shows

  void onFrame() override;
};

}  // namespace rodovia
