#include "render/FrontToBack.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

namespace rodovia::render {

float nearness(const Instance& instance, glm::vec3 eye) {
  const glm::vec3 centre(instance.position[0], instance.position[1], instance.position[2]);
  const glm::vec3 size(instance.scale[0], instance.scale[1], instance.scale[2]);
  return glm::distance(centre, eye) - 0.5f * glm::length(size);
}

float sortFrontToBack(std::span<Instance> instances, glm::vec3 eye) {
  if (instances.empty()) return std::numeric_limits<float>::infinity();
  // Each key once, not once a comparison.
  std::vector<std::pair<float, std::size_t>> keys;
  keys.reserve(instances.size());
  for (std::size_t i = 0; i < instances.size(); ++i)
    keys.emplace_back(nearness(instances[i], eye), i);
  std::sort(keys.begin(), keys.end());
  std::vector<Instance> sorted;
  sorted.reserve(instances.size());
  for (const auto& [key, i] : keys) sorted.push_back(instances[i]);
  std::copy(sorted.begin(), sorted.end(), instances.begin());
  return keys.front().first;
}

std::vector<std::size_t> drawOrder(std::span<const Batch> batches, std::span<const float> nearest) {
  std::vector<std::size_t> order;
  order.reserve(batches.size());
  for (std::size_t k = 0; k < batches.size(); ++k)
    if (!batches[k].transparent && !batches[k].groundCover) order.push_back(k);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
  for (std::size_t k = 0; k < batches.size(); ++k)
    if (batches[k].transparent || batches[k].groundCover) order.push_back(k);
  return order;
}

}  // namespace rodovia::render
