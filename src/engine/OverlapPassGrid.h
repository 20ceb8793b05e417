#pragma once
// The overlap pass's broad phase: the bodies' bounds filed in a uniform grid whose cells are
// hashed into a fixed number of buckets (a spatial hash, built in two passes without sorting),
// so that a volume meets only the bodies near it. Answers are conservative (every body whose bounds
// touch the query's, perhaps a few more) and never cost more than a test of every body: a query
// that spans more cells than there are bodies, or one that is not finite, returns them all.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace rodovia {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

class BodyGrid {
 public:
  // Files every body's bounds. `typicalQuerySide` (the volumes' usual size) and the bodies' own
  // sizes choose the cell.
  void build(std::span<const Bounds> bodies, float typicalQuerySide);

  // The indices of the bodies that may touch `query`, ascending, each once.
  void candidates(const Bounds& query, std::vector<std::uint32_t>& out);
  // Every body, ascending: for a query whose bounds are not known.
  void all(std::vector<std::uint32_t>& out) const;

  float cellSide() const { return cell_; }

 private:
  // The cell range of `b`, or false when it is not finite or beyond the grid's reach.
  bool cellsOf(const Bounds& b, glm::ivec3& low, glm::ivec3& high) const;
  std::size_t bucket(int x, int y, int z) const;
  // Calls visit(bucket) for every cell of the range.
  template <class Visit>
  void eachBucket(const glm::ivec3& low, const glm::ivec3& high, Visit&& visit) const;

  float cell_ = 1.0f;
  std::vector<Bounds> bounds_;
  std::vector<glm::ivec3> low_, high_;     // per body: its cells, or low_ > high_ for none
  std::size_t mask_ = 0;                   // buckets - 1, a power of two less one
  std::vector<std::uint32_t> start_;       // per bucket: where its bodies begin in filed_
  std::vector<std::uint32_t> filed_;       // bodies by bucket, ascending within each
  std::vector<std::uint32_t> next_;        // per bucket: where the next body goes, while filing
  std::vector<std::uint32_t> everywhere_;  // bodies too large or far for cells: always candidates
  std::vector<std::uint32_t> seen_;        // per body: the query that last took it
  std::uint32_t query_ = 0;
};

}  // namespace rodovia
