#pragma once
// The overlap pass's contacts (a volume's object and a body's object that touch) and a set of
// them for one pass: open addressing over indices into a list the caller keeps, so that a crowd
// of a million contacts costs one table, not an allocation each.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/SceneObject.h"

namespace rodovia {

struct OverlapContact {
  SceneObject volume;
  SceneObject body;
  bool operator==(const OverlapContact&) const = default;
};

class ContactSet {
 public:
  // A set over `items`, which must outlive it and may grow by push_back while it is used.
  explicit ContactSet(const std::vector<OverlapContact>& items, std::size_t expected = 0);

  // Every entry of the list, as long as it is.
  void addAll();
  // Adds the list's entry `index`; false (adding nothing) when an equal one is there already.
  bool add(std::size_t index);
  bool contains(const OverlapContact& contact) const;

 private:
  static std::uint64_t hash(const OverlapContact& contact);
  void grow();

  const std::vector<OverlapContact>& items_;
  std::vector<std::uint32_t> table_;  // index + 1 into items_; 0 is empty
  std::size_t size_ = 0;
};

}  // namespace rodovia
