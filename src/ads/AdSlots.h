#pragma once
// The twenty car slots that rewarded ads unlock, numbered 0 to 19; operations whose names carry
// a number from 1 to 20 address slot n - 1.

#include <cstdint>

namespace rodovia {

inline constexpr std::int32_t kAdSlots = 20;

}  // namespace rodovia
