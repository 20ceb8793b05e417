// The lit pass's order: what stands nearest the eye first, within a batch and among batches;
// ground cover and see-through batches as the draw list has them.

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "render/FrontToBack.h"

namespace rodovia::render {
namespace {

// Half the diagonal of a unit cube: the radius of the sphere around one.
constexpr float kHalfDiagonal = 0.8660254f;

Instance at(float z, float size = 1.0f) {
  return makeInstance({0.0f, 0.0f, z}, {1.0f, 0.0f, 0.0f, 0.0f}, glm::vec3(size));
}

std::vector<float> depths(const std::vector<Instance>& instances) {
  std::vector<float> out;
  for (const Instance& i : instances) out.push_back(i.position[2]);
  return out;
}

TEST(FrontToBack, SortsABatchNearestTheEyeFirstCountingEachInstancesSize) {
  struct Case {
    const char* name;
    std::vector<Instance> instances;
    std::vector<float> order;  // their z, as sorted
    float nearest;
  };
  const Case cases[] = {
      {"by distance", {at(30), at(10), at(20)}, {10, 20, 30}, 10.0f - kHalfDiagonal},
      {"behind the eye counts by distance too", {at(-5), at(12)}, {-5, 12}, 5.0f - kHalfDiagonal},
      // A wide box whose centre is farther reaches nearer than a small one.
      {"by the sphere around each", {at(10), at(14, 12)}, {14, 10}, 14.0f - 12.0f * kHalfDiagonal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Instance> instances = c.instances;
    EXPECT_NEAR(sortFrontToBack(instances, glm::vec3(0.0f)), c.nearest, 1e-4f);
    EXPECT_EQ(depths(instances), c.order);
  }
  std::vector<Instance> none;
  EXPECT_EQ(sortFrontToBack(none, glm::vec3(0.0f)), std::numeric_limits<float>::infinity());
}

TEST(FrontToBack, DrawsTheStandingBatchesByTheirNearestAndTheRestAsListed) {
  std::vector<Batch> batches(5);
  batches[3].groundCover = true;
  batches[4].transparent = true;
  const std::vector<float> nearest{40.0f, 5.0f, 20.0f, 1.0f, 0.5f};
  EXPECT_EQ(drawOrder(batches, nearest), (std::vector<std::size_t>{1, 2, 0, 3, 4}));
}

}  // namespace
}  // namespace rodovia::render
