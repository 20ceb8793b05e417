#pragma once
// What the downloads' bodies hold between them, shared by the download loop and whoever took a
// body: how many bodies are handed over and still in use, the room all of them take, and the
// most they ever took at once. A lease is one body's place and room, given back when it goes;
// then the loop is woken (its own way: libcurl's wake-up, or a condition variable), since a
// transfer waiting its turn may start.

#include <atomic>
#include <cstddef>
#include <memory>

namespace rodovia {

class BodyBudget {
 public:
  virtual ~BodyBudget() = default;

  // Room taken by a body as it grows, and given back.
  void take(std::size_t bytes);
  void give(std::size_t bytes) { bodyBytes_.fetch_sub(bytes); }
  std::size_t leases() const { return leases_.load(); }
  std::size_t bodyBytesPeak() const { return bodyBytesPeak_.load(); }

  // Wakes the download loop; from any thread.
  virtual void wake() = 0;

  class Lease {
   public:
    Lease() = default;
    ~Lease();
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&& other) noexcept;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

   private:
    friend class BodyBudget;
    Lease(std::shared_ptr<BodyBudget> budget, std::size_t bytes)
        : budget_(std::move(budget)), bytes_(bytes) {}
    void giveBack() noexcept;
    std::shared_ptr<BodyBudget> budget_;
    std::size_t bytes_ = 0;
  };

  // A body handed over with `bytes` of room already taken (take()): its lease, which gives them
  // back.
  static Lease lease(std::shared_ptr<BodyBudget> budget, std::size_t bytes);

 private:
  std::atomic<std::size_t> leases_{0};  // bodies handed over and still in use
  std::atomic<std::size_t> bodyBytes_{0};
  std::atomic<std::size_t> bodyBytesPeak_{0};
};

}  // namespace rodovia
