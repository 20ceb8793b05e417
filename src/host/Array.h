#pragma once
// A scene array: unset (the scene left it out), empty, or filled. Using an unset one throws
// MissingReference; an index outside it throws IndexOutOfRange naming index, array and length.
// In an array of references, taking an entry that the scene left empty (or whose object was
// destroyed) throws MissingReference naming the entry, "Blocks[3] is not set": every game use
// of an entry follows its indexing at once, so this is where the name is still known.
// Per-car arrays are indexed by car slot 0 to 19 and the game does not bound its indices: this
// class is where a bad index becomes a contained failure instead of undefined behaviour.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Errors.h"

namespace rodovia {

template <class T>
class Array {
 public:
  using Items = std::vector<T>;

  Array() = default;
  explicit Array(Items items) : items_(std::move(items)) {}

  bool isSet() const { return items_.has_value(); }
  std::size_t size() const { return items().size(); }

  typename Items::reference operator[](std::int64_t index) {
    const std::size_t i = at(index);
    checkEntry(i);
    return mutableItems()[i];
  }
  typename Items::const_reference operator[](std::int64_t index) const {
    const std::size_t i = at(index);
    checkEntry(i);
    return items()[i];
  }

  void assign(Items items) { items_ = std::move(items); }
  void reset() { items_.reset(); }
  // Every entry, for tools; throws MissingReference while unset.
  const Items& items() const {
    if (!items_) throw MissingReference(std::string(label_) + " is not set");
    return *items_;
  }
  const std::optional<Items>& peek() const { return items_; }

  void setLabel(const char* label) { label_ = label; }
  const char* label() const { return label_; }

 private:
  Items& mutableItems() {
    if (!items_) throw MissingReference(std::string(label_) + " is not set");
    return *items_;
  }
  std::size_t at(std::int64_t index) const {
    const std::size_t length = items().size();
    if (index < 0 || static_cast<std::uint64_t>(index) >= length)
      throw IndexOutOfRange(index, length, label_);
    return static_cast<std::size_t>(index);
  }
  // Entries that are references (objects, components, materials) say whether they are set.
  void checkEntry(std::size_t i) const {
    if constexpr (requires(const T& entry) { entry.isSet(); }) {
      const T& entry = (*items_)[i];
      if (!entry.isSet()) throw MissingReference(entryName(i) + " is not set");
      if constexpr (requires { entry.alive(); })
        if (!entry.alive()) throw MissingReference(entryName(i) + " was destroyed");
    }
  }
  std::string entryName(std::size_t i) const {
    return std::string(label_) + "[" + std::to_string(i) + "]";
  }

  std::optional<Items> items_;
  const char* label_ = "array";
};

}  // namespace rodovia
