#pragma once
// The memory one picture's decode may hold at once: its pixels and what the decoder asks for.
// libpng takes its allocations from here (a request that does not fit fails, and the decode with
// it); the pixels and the estimate of a decoder that takes no allocator (libjpeg-turbo's) are
// charged before they are made. The peak is kept for whoever watches the decode's memory.

#include <cstddef>

namespace rodovia {

class DecodeBudget {
 public:
  explicit DecodeBudget(std::size_t limit) : limit_(limit) {}
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;

  // Counts `bytes` as held; false, counting nothing, when they would pass the limit.
  bool charge(std::size_t bytes) noexcept;
  void release(std::size_t bytes) noexcept;

  // malloc and free for a C library, counted with their bookkeeping; null when the block would
  // pass the limit.
  void* allocate(std::size_t bytes) noexcept;
  void free(void* block) noexcept;

  std::size_t limit() const { return limit_; }
  std::size_t peak() const { return peak_; }
  // Some request did not fit.
  bool refused() const { return refused_; }

 private:
  std::size_t limit_;
  std::size_t held_ = 0;
  std::size_t peak_ = 0;
  bool refused_ = false;
};

}  // namespace rodovia
