#pragma once
// The wheel picker: eighteen choices of four wheel objects each (choice k owns entries 4k to
// 4k + 3 of `Rodas`), stepped with next and previous buttons that the picker wires itself.

#include <cstdint>

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"

namespace rodovia {

inline constexpr std::int32_t kWheelChoices = 18;
inline constexpr std::int32_t kWheelsPerChoice = 4;

class SeleçaoRodas : public Component {
 public:
  static constexpr const char* typeName = "SeleçaoRodas";
  static void describe(Describer<SeleçaoRodas>& d);

  Array<SceneObject> Rodas;       // four wheel objects per choice
  std::int32_t RodasIndex = 0;    // the current choice, 0 to 17
  ObjectRef BotaoProximo;         // carries a UiButton
  ObjectRef BotaoAnterior;        // carries a UiButton
  float QuantidadeFrente = 0.0f;  // the choice at which the next button hides
  float QuantidadeTraz = 0.0f;    // the choice at which the previous button hides

  void onStart() override;
  void onFrame() override;

 private:
  void Proximo() { ++RodasIndex; }
  void Anterior() { --RodasIndex; }
};

}  // namespace rodovia
