/*
 * Registers the operations of five shop panels under the names that scenes use, and switches the
 * panels' objects when one is called. Each `describe()` hands its methods and their names to the
 * shared `describePanel()`, and each of those methods ends in `select()` with its own number.
 * Scene buttons refer to operations by these texts, so changing one breaks the scenes that name
 * it.
 */
#include "customisation/OptionPanels.h"

namespace rodovia {

void OptionPanel::select(std::int32_t option) {
  // Options count from 1 and indexes from 0: option 3 activates entry 2 and deactivates the other
  // ten. `Botoes` needs at least eleven entries, the minimum that `describePanel()` declares.
  for (std::int32_t i = 0; i < kPanelOptions; ++i) Botoes[i].setActive(i == option - 1);
}

void PinturaTodosCarros::describe(Describer<PinturaTodosCarros>& d) {
  using P = PinturaTodosCarros;
  // Methods and names are matched by position alone, so both lists have to keep the same order. A
  // twelfth entry does not compile, but a missing one would leave a null pointer at the end.
  describePanel(d,
                {&P::Pintura1, &P::Pintura2, &P::Pintura3, &P::Pintura4, &P::Pintura5, &P::Pintura6,
                 &P::Pintura7, &P::Pintura8, &P::Pintura9, &P::Pintura10, &P::Pintura11},
                {"Pintura1", "Pintura2", "Pintura3", "Pintura4", "Pintura5", "Pintura6", "Pintura7",
                 "Pintura8", "Pintura9", "Pintura10", "Pintura11"});
}

void PadraoPinturaCarros::describe(Describer<PadraoPinturaCarros>& d) {
  using P = PadraoPinturaCarros;
  describePanel(d,
                {&P::Padrao1, &P::Padrao2, &P::Padrao3, &P::Padrao4, &P::Padrao5, &P::Padrao6,
                 &P::Padrao7, &P::Padrao8, &P::Padrao9, &P::Padrao10, &P::Padrao11},
                {"Padrao1", "Padrao2", "Padrao3", "Padrao4", "Padrao5", "Padrao6", "Padrao7",
                 "Padrao8", "Padrao9", "Padrao10", "Padrao11"});
}

void AdesivoTodosCarros::describe(Describer<AdesivoTodosCarros>& d) {
  using P = AdesivoTodosCarros;
  describePanel(d,
                {&P::Adesivo1, &P::Adesivo2, &P::Adesivo3, &P::Adesivo4, &P::Adesivo5, &P::Adesivo6,
                 &P::Adesivo7, &P::Adesivo8, &P::Adesivo9, &P::Adesivo10, &P::Adesivo11},
                {"Adesivo1", "Adesivo2", "Adesivo3", "Adesivo4", "Adesivo5", "Adesivo6", "Adesivo7",
                 "Adesivo8", "Adesivo9", "Adesivo10", "Adesivo11"});
}

void LojadeSomTodosCarros::describe(Describer<LojadeSomTodosCarros>& d) {
  using P = LojadeSomTodosCarros;
  // The names keep the methods' upper-case D, unlike the class name.
  describePanel(d,
                {&P::LojaDeSom1, &P::LojaDeSom2, &P::LojaDeSom3, &P::LojaDeSom4, &P::LojaDeSom5,
                 &P::LojaDeSom6, &P::LojaDeSom7, &P::LojaDeSom8, &P::LojaDeSom9, &P::LojaDeSom10,
                 &P::LojaDeSom11},
                {"LojaDeSom1", "LojaDeSom2", "LojaDeSom3", "LojaDeSom4", "LojaDeSom5", "LojaDeSom6",
                 "LojaDeSom7", "LojaDeSom8", "LojaDeSom9", "LojaDeSom10", "LojaDeSom11"});
}

void OficinaTodosCarros::describe(Describer<OficinaTodosCarros>& d) {
  using P = OficinaTodosCarros;
  // The zero in "B01" to "B09" is part of the name: a scene that writes "B1" matches no operation
  // listed here.
  describePanel(d,
                {&P::B01, &P::B02, &P::B03, &P::B04, &P::B05, &P::B06, &P::B07, &P::B08, &P::B09,
                 &P::B10, &P::B11},
                {"B01", "B02", "B03", "B04", "B05", "B06", "B07", "B08", "B09", "B10", "B11"});
}

}  // namespace rodovia
