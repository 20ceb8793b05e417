#pragma once
// Handles to what a PhysicsWorld holds. A handle names one slot and the generation of what was
// put there, so a handle kept after its body was removed is refused instead of reaching a newer
// body that reuses the slot.

#include <cstdint>
#include <limits>

namespace rodovia::physics {

template <class Tag>
struct Id {
  std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t generation = 0;

  bool valid() const { return index != std::numeric_limits<std::uint32_t>::max(); }
  friend bool operator==(const Id&, const Id&) = default;
};

using ColliderId = Id<struct ColliderTag>;
using VehicleId = Id<struct VehicleTag>;
using CharacterId = Id<struct CharacterTag>;

}  // namespace rodovia::physics
