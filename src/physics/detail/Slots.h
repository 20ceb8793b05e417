#pragma once
// The world's bodies of one kind, addressed by generation-checked handles. Items live behind
// their own allocation because Bullet keeps pointers into them. Iteration runs in slot order,
// which depends only on the order of adds and removes: part of what keeps two worlds alike.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/Ids.h"

namespace rodovia::physics::detail {

template <class T, class IdT>
class Slots {
 public:
  explicit Slots(const char* kind) : kind_(kind) {}

  IdT add(std::unique_ptr<T> item) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[index].item = std::move(item);
    ++count_;
    return {index, slots_[index].generation};
  }

  // Takes the item out of its slot, for the caller to unhook from Bullet before it goes.
  std::unique_ptr<T> take(IdT id) {
    at(id);
    Slot& slot = slots_[id.index];
    ++slot.generation;
    free_.push_back(id.index);
    --count_;
    return std::move(slot.item);
  }

  T& at(IdT id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation ||
        !slots_[id.index].item)
      throw std::invalid_argument(std::string("physics: no such ") + kind_);
    return *slots_[id.index].item;
  }
  const T& at(IdT id) const { return const_cast<Slots*>(this)->at(id); }

  template <class F>
  void forEach(F&& f) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].item) f(IdT{i, slots_[i].generation}, *slots_[i].item);
  }

  std::size_t size() const { return count_; }

 private:
  struct Slot {
    std::unique_ptr<T> item;
    std::uint32_t generation = 0;
  };
  const char* kind_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t count_ = 0;
};

}  // namespace rodovia::physics::detail
