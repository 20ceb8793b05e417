#include "platform/net/BodyBudget.h"

#include <utility>

namespace rodovia {

void BodyBudget::take(std::size_t bytes) {
  const std::size_t now = bodyBytes_.fetch_add(bytes) + bytes;
  std::size_t peak = bodyBytesPeak_.load();
  while (now > peak && !bodyBytesPeak_.compare_exchange_weak(peak, now)) {
  }
}

BodyBudget::Lease BodyBudget::lease(std::shared_ptr<BodyBudget> budget, std::size_t bytes) {
  budget->leases_.fetch_add(1);
  return Lease(std::move(budget), bytes);
}

BodyBudget::Lease::~Lease() {
  giveBack();
}

BodyBudget::Lease::Lease(Lease&& other) noexcept
    : budget_(std::move(other.budget_)), bytes_(std::exchange(other.bytes_, 0)) {}

BodyBudget::Lease& BodyBudget::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    giveBack();
    budget_ = std::move(other.budget_);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

void BodyBudget::Lease::giveBack() noexcept {
  if (!budget_) return;
  budget_->give(bytes_);
  budget_->leases_.fetch_sub(1);
  try {
    budget_->wake();  // a transfer waiting its turn may start
  } catch (...) {
  }
  budget_.reset();
}

}  // namespace rodovia
