#pragma once
// The per-object data that every frame reads, one small record per slot in one contiguous array:
// the slot's generation, its active flags and its world position. The scene owns and writes it;
// handles read it inline, so a pass over a million objects costs array reads, not calls.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace rodovia {

class SceneHost;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const ObjectId&) const = default;
};

struct HotSlot {
  glm::vec3 worldPosition{0.0f};
  // Bumped when an object is created in the slot and again when it is freed, so a handle matches
  // exactly while its object exists (destruction in progress included).
  std::uint32_t generation = 0;
  std::uint8_t live = 0;  // 0 free, 1 live, 2 being destroyed (still usable)
  std::uint8_t selfActive = 0;
  std::uint8_t worldActive = 0;  // its own flag and every parent's flag are set
};

struct ObjectTable {
  SceneHost* host = nullptr;   // the scene these slots belong to
  std::vector<HotSlot> slots;  // never shrinks, so every index a handle holds stays valid

  bool alive(ObjectId id) const {
    return id.index < slots.size() && slots[id.index].generation == id.generation;
  }
};

}  // namespace rodovia
