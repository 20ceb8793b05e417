#pragma once
// The box picker: one box object per choice, stepped with next and previous buttons that the
// scene binds to Proximo and Anterior. The index is not bounded; the buttons hide at the ends.

#include <cstdint>

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/ObjectRef.h"

namespace rodovia {

class SelectionCaixas : public Component {
 public:
  static constexpr const char* typeName = "SelectionCaixas";
  static void describe(Describer<SelectionCaixas>& d);

  Array<SceneObject> Caixas;          // one box per choice
  std::int32_t Index = 0;             // the current choice
  std::int32_t QuantidadeCaixas = 0;  // the highest choice: the next button hides there
  ObjectRef BotaoProximo;
  ObjectRef BotaoAnterior;

  void Proximo() { ++Index; }
  void Anterior() { --Index; }

  void onFrame() override;
};

}  // namespace rodovia
