#pragma once
// The twenty car slots, numbered 0 to 19 in every per-car array; operations whose names carry a
// number from 1 to 20 address slot n - 1.

#include <cstdint>

namespace rodovia {

inline constexpr std::int32_t kCarSlots = 20;

constexpr bool isCarSlot(std::int32_t index) { return index >= 0 && index < kCarSlots; }

}  // namespace rodovia
