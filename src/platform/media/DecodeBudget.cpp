#include "platform/media/DecodeBudget.h"

#include <cstddef>
#include <cstdlib>

namespace rodovia {
namespace {

// Each block carries its size in front, aligned for anything the library stores in it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

bool DecodeBudget::charge(std::size_t bytes) noexcept {
  if (bytes > limit_ - held_) {
    refused_ = true;
    return false;
  }
  held_ += bytes;
  if (held_ > peak_) peak_ = held_;
  return true;
}

void DecodeBudget::release(std::size_t bytes) noexcept {
  held_ -= bytes < held_ ? bytes : held_;
}

void* DecodeBudget::allocate(std::size_t bytes) noexcept {
  if (bytes > limit_ || !charge(bytes + kHeader)) {
    refused_ = true;
    return nullptr;
  }
  auto* block = static_cast<unsigned char*>(std::malloc(bytes + kHeader));
  if (block == nullptr) {
    release(bytes + kHeader);
    return nullptr;
  }
  *reinterpret_cast<std::size_t*>(block) = bytes + kHeader;
  return block + kHeader;
}

void DecodeBudget::free(void* memory) noexcept {
  if (memory == nullptr) return;
  auto* block = static_cast<unsigned char*>(memory) - kHeader;
  release(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace rodovia
