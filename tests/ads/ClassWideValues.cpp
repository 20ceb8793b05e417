#include "ads/ClassWideValues.h"

#include "ads/AdsManager.h"
#include "ads/AnunciosSelecao.h"
#include "ads/DATA.h"

namespace rodovia {

// The one way in to the manager's held instance, which the game only ever sets.
struct AdsManagerTestAccess {
  static void forgetInstance() { AdsManager::instance.reset(); }
};

namespace test {

void resetAdUnlockValuesForTests() {
  for (auto& entry : AnunciosSeleçao::IDS) entry.store(0, std::memory_order_relaxed);
  AnunciosSeleçao::QualCar.store(0, std::memory_order_relaxed);
  for (int n = 1; n <= DATA::kValues; ++n) DATA::value(n) = 0.0f;
  DATA::Loaded = false;
  AdsManagerTestAccess::forgetInstance();
}

}  // namespace test
}  // namespace rodovia
