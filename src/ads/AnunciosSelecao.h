#pragma once
// The ad-locked car slots. A slot shows its lock cover until a rewarded ad has been watched for
// it: buttons choose the slot the next reward is for (SetQualCar1 ... SetQualCar20), the ads
// manager marks that slot in IDS when the network reports the earned reward, and every frame
// each AnunciosSeleçao shows or hides its own covers from IDS. Unlocks last as long as the
// process, across scene loads, and are never stored.

#include <array>
#include <atomic>
#include <cstdint>

#include "ads/AdSlots.h"
#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class AnunciosSeleçao : public Component {
 public:
  static constexpr const char* typeName = "AnunciosSeleçao";
  static void describe(Describer<AnunciosSeleçao>& d);

  // Entry k: 1 once slot k is unlocked, 0 while it is locked. The earned reward writes it from
  // the ad network's thread, hence atomics; relaxed loads and stores are enough, since each
  // entry stands alone and the cover pass picks a change up at its next run.
  static inline std::array<std::atomic<std::int32_t>, kAdSlots> IDS{};
  // The slot the next earned reward unlocks, 1 to 20; 0 while none has been chosen.
  static inline std::atomic<std::int32_t> QualCar{0};

  Array<SceneObject> Blocks;  // the lock cover of each slot

  // The cover pass: for each slot in order, 1 hides its cover, 0 shows it, any other value
  // leaves it as it is.
  void onFrame() override;

  void SetQualCar1() { choose(1); }
  void SetQualCar2() { choose(2); }
  void SetQualCar3() { choose(3); }
  void SetQualCar4() { choose(4); }
  void SetQualCar5() { choose(5); }
  void SetQualCar6() { choose(6); }
  void SetQualCar7() { choose(7); }
  void SetQualCar8() { choose(8); }
  void SetQualCar9() { choose(9); }
  void SetQualCar10() { choose(10); }
  void SetQualCar11() { choose(11); }
  void SetQualCar12() { choose(12); }
  void SetQualCar13() { choose(13); }
  void SetQualCar14() { choose(14); }
  void SetQualCar15() { choose(15); }
  void SetQualCar16() { choose(16); }
  void SetQualCar17() { choose(17); }
  void SetQualCar18() { choose(18); }
  void SetQualCar19() { choose(19); }
  void SetQualCar20() { choose(20); }

 private:
  static void choose(std::int32_t number) { QualCar.store(number, std::memory_order_relaxed); }
};

}  // namespace rodovia
