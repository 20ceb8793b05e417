#include "engine/OverlapPassGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace rodovia {

namespace {

// Cell coordinates stay well inside int; a body or query beyond is handled without cells.
constexpr double kReach = 1 << 28;
// A body spanning more cells than this (2 x 2 x 2) is tested against every volume instead.
constexpr double kMaxBodyCells = 8.0;

bool finite(const Bounds& b) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(b.min[i]) || !std::isfinite(b.max[i])) return false;
  return true;
}

bool touch(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

double cellCount(const glm::ivec3& low, const glm::ivec3& high) {
  return (static_cast<double>(high.x) - low.x + 1) * (static_cast<double>(high.y) - low.y + 1) *
         (static_cast<double>(high.z) - low.z + 1);
}

}  // namespace

std::size_t BodyGrid::bucket(int x, int y, int z) const {
  // Distinct cells may share a bucket; the bounds test after the lookup sorts them apart.
  const std::uint64_t h =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * 0x9E3779B97F4A7C15ull ^
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) * 0xC2B2AE3D27D4EB4Full ^
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(z)) * 0x165667B19E3779F9ull;
  return static_cast<std::size_t>(h >> 32 ^ h) & mask_;
}

template <class Visit>
void BodyGrid::eachBucket(const glm::ivec3& low, const glm::ivec3& high, Visit&& visit) const {
  for (int x = low.x; x <= high.x; ++x)
    for (int y = low.y; y <= high.y; ++y)
      for (int z = low.z; z <= high.z; ++z) visit(bucket(x, y, z));
}

bool BodyGrid::cellsOf(const Bounds& b, glm::ivec3& low, glm::ivec3& high) const {
  if (!finite(b)) return false;
  for (int i = 0; i < 3; ++i) {
    const double from = std::floor(static_cast<double>(b.min[i]) / cell_);
    const double to = std::floor(static_cast<double>(b.max[i]) / cell_);
    if (!(from >= -kReach && to <= kReach && from <= to)) return false;
    low[i] = static_cast<int>(from);
    high[i] = static_cast<int>(to);
  }
  return true;
}

void BodyGrid::build(std::span<const Bounds> bodies, float typicalQuerySide) {
  bounds_.assign(bodies.begin(), bodies.end());
  everywhere_.clear();
  query_ = 0;

  // The cell: about the size of what is filed and of what asks, so each meets a few cells.
  double side = 0.0;
  std::size_t counted = 0;
  for (const Bounds& b : bounds_)
    if (finite(b)) {
      const glm::vec3 extent = b.max - b.min;
      side += std::max({extent.x, extent.y, extent.z});
      ++counted;
    }
  side = counted > 0 ? side / static_cast<double>(counted) : 0.0;
  if (std::isfinite(typicalQuerySide)) side = std::max(side, static_cast<double>(typicalQuerySide));
  cell_ = std::isfinite(side) && side > 1e-3 ? static_cast<float>(side) : 1.0f;

  // Which cells each body takes, then each bucket's share counted, then the bodies filed.
  low_.assign(bounds_.size(), glm::ivec3(1));
  high_.assign(bounds_.size(), glm::ivec3(0));
  std::size_t entries = 0;
  for (std::uint32_t i = 0; i < bounds_.size(); ++i) {
    glm::ivec3 low, high;
    if (!cellsOf(bounds_[i], low, high) || cellCount(low, high) > kMaxBodyCells) {
      everywhere_.push_back(i);
      continue;
    }
    low_[i] = low;
    high_[i] = high;
    entries += static_cast<std::size_t>(cellCount(low, high));
  }
  mask_ = std::bit_ceil(std::max<std::size_t>(16, 2 * entries)) - 1;
  start_.assign(mask_ + 2, 0);
  for (std::uint32_t i = 0; i < bounds_.size(); ++i)
    eachBucket(low_[i], high_[i], [&](std::size_t b) { ++start_[b + 1]; });
  for (std::size_t b = 1; b < start_.size(); ++b) start_[b] += start_[b - 1];
  filed_.resize(entries);
  next_.assign(start_.begin(), start_.end() - 1);
  for (std::uint32_t i = 0; i < bounds_.size(); ++i)
    eachBucket(low_[i], high_[i], [&](std::size_t b) { filed_[next_[b]++] = i; });
  seen_.assign(bounds_.size(), 0);
}

void BodyGrid::all(std::vector<std::uint32_t>& out) const {
  out.resize(bounds_.size());
  std::iota(out.begin(), out.end(), 0u);
}

void BodyGrid::candidates(const Bounds& query, std::vector<std::uint32_t>& out) {
  glm::ivec3 low, high;
  // Past as many cells as there are bodies, looking at each body is the cheaper way.
  if (!cellsOf(query, low, high) ||
      cellCount(low, high) > static_cast<double>(std::max<std::size_t>(bounds_.size(), 8)))
    return all(out);
  out.clear();
  ++query_;
  // Bounds that are not finite tell nothing: such a body is always a candidate.
  const auto take = [&](std::uint32_t body) {
    if (seen_[body] == query_ || (finite(bounds_[body]) && !touch(bounds_[body], query))) return;
    seen_[body] = query_;
    out.push_back(body);
  };
  eachBucket(low, high, [&](std::size_t b) {
    for (std::uint32_t k = start_[b]; k < start_[b + 1]; ++k) take(filed_[k]);
  });
  for (std::uint32_t body : everywhere_) take(body);

  // Ascending: sorting a few, or one pass over every body's mark when there are many.
  const std::size_t n = out.size();
  if (n * static_cast<std::size_t>(std::bit_width(n)) <= bounds_.size()) {
    std::sort(out.begin(), out.end());
    return;
  }
  out.clear();
  for (std::uint32_t i = 0; i < bounds_.size(); ++i)
    if (seen_[i] == query_) out.push_back(i);
}

}  // namespace rodovia
