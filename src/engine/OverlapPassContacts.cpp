/*
 * Stores positions in the caller's list: a lookup hashes a contact's two object ids to a first
 * slot, then walks slot by slot until an equal contact or an empty slot turns up. Adding keeps at
 * least half the table empty, which is what ends each walk. Entries are never taken out, so an
 * empty slot proves absence.
 */
#include "engine/OverlapPassContacts.h"

#include <algorithm>
#include <bit>

namespace rodovia {

namespace {

std::uint64_t mix(std::uint64_t x) {  // splitmix64's finaliser
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::uint64_t key(const SceneObject& o) {
  return static_cast<std::uint64_t>(o.id().index) << 32 | o.id().generation;
}

}  // namespace

// The size must be a power of two for the masks below: 100 expected contacts ask for 200 slots and
// get 256.
ContactSet::ContactSet(const std::vector<OverlapContact>& items, std::size_t expected)
    : items_(items), table_(std::bit_ceil(std::max<std::size_t>(16, 2 * expected)), 0) {}

std::uint64_t ContactSet::hash(const OverlapContact& contact) {
  return mix(key(contact.volume) * 0x9E3779B97F4A7C15ull ^ key(contact.body));
}

void ContactSet::grow() {
  std::vector<std::uint32_t> old(table_.size() * 2, 0);
  old.swap(table_);
  const std::size_t mask = table_.size() - 1;
  for (std::uint32_t entry : old) {
    if (entry == 0) continue;
    std::size_t at = hash(items_[entry - 1]) & mask;
    while (table_[at] != 0) at = (at + 1) & mask;
    table_[at] = entry;
  }
}

bool ContactSet::add(std::size_t index) {
  // Sixteen slots hold eight contacts; for the ninth, 18 > 16 doubles the table first.
  if (2 * (size_ + 1) > table_.size()) grow();
  const std::size_t mask = table_.size() - 1;
  const OverlapContact& contact = items_[index];
  std::size_t at = hash(contact) & mask;
  for (; table_[at] != 0; at = (at + 1) & mask)
    if (items_[table_[at] - 1] == contact) return false;
  table_[at] = static_cast<std::uint32_t>(index + 1);
  ++size_;
  return true;
}

void ContactSet::addAll() {
  for (std::size_t i = 0; i < items_.size(); ++i) add(i);
}

bool ContactSet::contains(const OverlapContact& contact) const {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t at = hash(contact) & mask; table_[at] != 0; at = (at + 1) & mask)
    if (items_[table_[at] - 1] == contact) return true;
  return false;
}

}  // namespace rodovia
