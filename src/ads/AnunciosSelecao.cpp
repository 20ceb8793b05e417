/*
 * Registers the slot choices as named operations and applies the unlock entries to the lock
 * covers. The two halves meet only through class-wide state: a choice sets QualCar, a reward turns
 * it into an entry of IDS, and the next onFrame of each instance applies that entry to its own
 * Blocks.
 */
#include "ads/AnunciosSelecao.h"

namespace rodovia {

void AnunciosSeleçao::describe(Describer<AnunciosSeleçao>& d) {
  // The minimum length covers onFrame, which indexes Blocks up to kAdSlots - 1 without a test of
  // its own.
  d.field("Blocks", &AnunciosSeleçao::Blocks).required().minLength(kAdSlots);
  static constexpr std::array<std::pair<const char*, void (AnunciosSeleçao::*)()>, kAdSlots>
      choices{{
          {"SetQualCar1", &AnunciosSeleçao::SetQualCar1},
          {"SetQualCar2", &AnunciosSeleçao::SetQualCar2},
          {"SetQualCar3", &AnunciosSeleçao::SetQualCar3},
          {"SetQualCar4", &AnunciosSeleçao::SetQualCar4},
          {"SetQualCar5", &AnunciosSeleçao::SetQualCar5},
          {"SetQualCar6", &AnunciosSeleçao::SetQualCar6},
          {"SetQualCar7", &AnunciosSeleçao::SetQualCar7},
          {"SetQualCar8", &AnunciosSeleçao::SetQualCar8},
          {"SetQualCar9", &AnunciosSeleçao::SetQualCar9},
          {"SetQualCar10", &AnunciosSeleçao::SetQualCar10},
          {"SetQualCar11", &AnunciosSeleçao::SetQualCar11},
          {"SetQualCar12", &AnunciosSeleçao::SetQualCar12},
          {"SetQualCar13", &AnunciosSeleçao::SetQualCar13},
          {"SetQualCar14", &AnunciosSeleçao::SetQualCar14},
          {"SetQualCar15", &AnunciosSeleçao::SetQualCar15},
          {"SetQualCar16", &AnunciosSeleçao::SetQualCar16},
          {"SetQualCar17", &AnunciosSeleçao::SetQualCar17},
          {"SetQualCar18", &AnunciosSeleçao::SetQualCar18},
          {"SetQualCar19", &AnunciosSeleçao::SetQualCar19},
          {"SetQualCar20", &AnunciosSeleçao::SetQualCar20},
      }};
  for (const auto& [name, choice] : choices) d.operation(name, choice);
}

void AnunciosSeleçao::onFrame() {
  for (std::int32_t k = 0; k < kAdSlots; ++k) {
    // Loaded once per slot, so both tests below judge the same value even if a reward arrives
    // between them.
    const std::int32_t unlocked = IDS[static_cast<std::size_t>(k)].load(std::memory_order_relaxed);
    if (unlocked == 1)
      Blocks[k].setActive(false);
    else if (unlocked == 0)
      Blocks[k].setActive(true);
  }
}

}  // namespace rodovia
