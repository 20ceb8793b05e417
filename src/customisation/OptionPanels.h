#pragma once
// The five shop panels: paint, paint pattern, sticker, sound kit and workshop part. Each has
// eleven options with a button each; choosing option n shows `Botoes`[n - 1] and hides the other
// ten. The classes differ only in their names and the names of their operations, so they share
// OptionPanel.

#include <cstdint>

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

inline constexpr std::int32_t kPanelOptions = 11;

class OptionPanel : public Component {
 public:
  Array<SceneObject> Botoes;  // one object per option, in option order

 protected:
  // Sets entries 0 to 10 in index order: `option` - 1 active, the others inactive. The chosen
  // entry is switched on at its own place in that order, so an object listed twice ends with the
  // setting of its higher index.
  void select(std::int32_t option);

  template <class Panel>
  static void describePanel(Describer<Panel>& d, void (Panel::*const (&options)[kPanelOptions])(),
                            const char* const (&names)[kPanelOptions]) {
    d.field("Botoes", &Panel::Botoes).required().minLength(kPanelOptions);
    for (std::int32_t i = 0; i < kPanelOptions; ++i) d.operation(names[i], options[i]);
  }
};

class PinturaTodosCarros : public OptionPanel {
 public:
  static constexpr const char* typeName = "PinturaTodosCarros";
  static void describe(Describer<PinturaTodosCarros>& d);
  void Pintura1() { select(1); }
  void Pintura2() { select(2); }
  void Pintura3() { select(3); }
  void Pintura4() { select(4); }
  void Pintura5() { select(5); }
  void Pintura6() { select(6); }
  void Pintura7() { select(7); }
  void Pintura8() { select(8); }
  void Pintura9() { select(9); }
  void Pintura10() { select(10); }
  void Pintura11() { select(11); }
};

class PadraoPinturaCarros : public OptionPanel {
 public:
  static constexpr const char* typeName = "PadraoPinturaCarros";
  static void describe(Describer<PadraoPinturaCarros>& d);
  void Padrao1() { select(1); }
  void Padrao2() { select(2); }
  void Padrao3() { select(3); }
  void Padrao4() { select(4); }
  void Padrao5() { select(5); }
  void Padrao6() { select(6); }
  void Padrao7() { select(7); }
  void Padrao8() { select(8); }
  void Padrao9() { select(9); }
  void Padrao10() { select(10); }
  void Padrao11() { select(11); }
};

class AdesivoTodosCarros : public OptionPanel {
 public:
  static constexpr const char* typeName = "AdesivoTodosCarros";
  static void describe(Describer<AdesivoTodosCarros>& d);
  void Adesivo1() { select(1); }
  void Adesivo2() { select(2); }
  void Adesivo3() { select(3); }
  void Adesivo4() { select(4); }
  void Adesivo5() { select(5); }
  void Adesivo6() { select(6); }
  void Adesivo7() { select(7); }
  void Adesivo8() { select(8); }
  void Adesivo9() { select(9); }
  void Adesivo10() { select(10); }
  void Adesivo11() { select(11); }
};

// The class name has a lower-case d, its operations an upper-case D.
class LojadeSomTodosCarros : public OptionPanel {
 public:
  static constexpr const char* typeName = "LojadeSomTodosCarros";
  static void describe(Describer<LojadeSomTodosCarros>& d);
  void LojaDeSom1() { select(1); }
  void LojaDeSom2() { select(2); }
  void LojaDeSom3() { select(3); }
  void LojaDeSom4() { select(4); }
  void LojaDeSom5() { select(5); }
  void LojaDeSom6() { select(6); }
  void LojaDeSom7() { select(7); }
  void LojaDeSom8() { select(8); }
  void LojaDeSom9() { select(9); }
  void LojaDeSom10() { select(10); }
  void LojaDeSom11() { select(11); }
};

// The workshop's operations carry two digits.
class OficinaTodosCarros : public OptionPanel {
 public:
  static constexpr const char* typeName = "OficinaTodosCarros";
  static void describe(Describer<OficinaTodosCarros>& d);
  void B01() { select(1); }
  void B02() { select(2); }
  void B03() { select(3); }
  void B04() { select(4); }
  void B05() { select(5); }
  void B06() { select(6); }
  void B07() { select(7); }
  void B08() { select(8); }
  void B09() { select(9); }
  void B10() { select(10); }
  void B11() { select(11); }
};

}  // namespace rodovia
