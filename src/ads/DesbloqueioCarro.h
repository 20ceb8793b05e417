#pragma once
// The unlock flags of the five persistent unlock values: each frame the five values of DATA are
// written back to the preference store (once they have been loaded in this process) and
// CarrosDesblock[k] becomes true exactly when value k + 1 equals 1.0. The five buttons only
// record their press in IdClick.

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class DesbloqueioCarro : public Component {
 public:
  static constexpr const char* typeName = "DesbloqueioCarro";
  static void describe(Describer<DesbloqueioCarro>& d);

  Array<bool> CarrosDesblock;  // entries 0 to 4 are rewritten each frame; later ones never
  Array<float> IdClick;        // DesblockCar<N> sets entry N - 1 to 1.0; nothing reads it

  void onFrame() override;

  void DesblockCar1() { IdClick[0] = 1.0f; }
  void DesblockCar2() { IdClick[1] = 1.0f; }
  void DesblockCar3() { IdClick[2] = 1.0f; }
  void DesblockCar4() { IdClick[3] = 1.0f; }
  void DesblockCar5() { IdClick[4] = 1.0f; }
};

}  // namespace rodovia
