/*
 * Copies the class-wide values of DATA outwards each frame, to the preference store and to this
 * component's flags. The store is written only after DATA has loaded; the flags are derived
 * regardless.
 */
#include "ads/DesbloqueioCarro.h"

#include <cstddef>

#include "ads/DATA.h"
#include "host/PrefsStore.h"
#include "host/Services.h"

namespace rodovia {

void DesbloqueioCarro::describe(Describer<DesbloqueioCarro>& d) {
  // Both minimum lengths cover the fixed indexes 0 to 4 used by onFrame and the buttons.
  d.field("CarrosDesblock", &DesbloqueioCarro::CarrosDesblock).minLength(DATA::kValues);
  d.field("IdClick", &DesbloqueioCarro::IdClick).minLength(DATA::kValues);
  // The values it writes back and reads the flags from are loaded by DATA.
  d.check([](const DesbloqueioCarro& c) -> std::string {
    for (const SceneObject& tagged : c.findAllWithTag(DATA::kTag))
      if (tagged.findComponent<DATA>() != nullptr) return {};
    return "no object tagged \"DATA\" carries DATA: the unlock values are never loaded, and "
           "DesbloqueioCarro writes none back";
  });
  d.operation("DesblockCar1", &DesbloqueioCarro::DesblockCar1);
  d.operation("DesblockCar2", &DesbloqueioCarro::DesblockCar2);
  d.operation("DesblockCar3", &DesbloqueioCarro::DesblockCar3);
  d.operation("DesblockCar4", &DesbloqueioCarro::DesblockCar4);
  d.operation("DesblockCar5", &DesbloqueioCarro::DesblockCar5);
}

void DesbloqueioCarro::onFrame() {
  if (DATA::Loaded) {
    PrefsStore& prefs = services().prefs();
    for (int n = 1; n <= DATA::kValues; ++n)
      prefs.setFloat(DATA::kKeys[static_cast<std::size_t>(n - 1)], DATA::value(n));
  }
  // The comparison is exact: 1.0 gives true, while 0.5 or 2.0 gives false. A flag set elsewhere is
  // overwritten at the next frame.
  for (int k = 0; k < DATA::kValues; ++k) CarrosDesblock[k] = DATA::value(k + 1) == 1.0f;
}

}  // namespace rodovia
