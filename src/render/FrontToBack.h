#pragma once
// The order the lit pass draws in, so that each pixel is shaded about once: what stands is drawn
// nearest first, so what lies behind it fails the depth test before it is shaded (a software
// renderer shades only what passes). Within a batch the instances go nearest first; the
// batches of what stands go by their nearest instance. Ground cover and see-through batches
// keep the draw list's order, which their looks rely on.

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "render/DrawList.h"

namespace rodovia::render {

// How near the eye an instance comes: the distance to its centre less the radius of the sphere
// around it (a long wall beside the eye is near though its centre is far).
float nearness(const Instance& instance, glm::vec3 eye);

// Sorts instances nearest first; returns the nearness of the nearest (infinity when empty).
float sortFrontToBack(std::span<Instance> instances, glm::vec3 eye);

// The order to draw `batches` in, as indices: the batches of what stands by `nearest` (one per
// batch, as sortFrontToBack gave it), nearest first, then the others in their own order.
std::vector<std::size_t> drawOrder(std::span<const Batch> batches, std::span<const float> nearest);

}  // namespace rodovia::render
