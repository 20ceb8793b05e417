#include "desktop/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "host/Material.h"

namespace rodovia::desktop {

Instance makeInstance(glm::vec3 position, glm::quat rotation, glm::vec3 scale, glm::vec4 color) {
  return {{position.x, position.y, position.z},
          {rotation.x, rotation.y, rotation.z, rotation.w},
          {scale.x, scale.y, scale.z},
          {color.r, color.g, color.b, color.a}};
}

namespace {

constexpr float kGroundCoverThickness = 0.05f;  // metres from bottom to top, at most
constexpr float kGroundCoverTop = 0.25f;        // metres above the ground, at most

float topOf(MeshKind mesh, const Instance& i) {
  return lieOf(mesh, i).top;
}

}  // namespace

Lie lieOf(MeshKind mesh, const Instance& instance) {
  // The unit meshes reach half a unit from their centre on each axis; a plane has no height.
  const glm::vec3 half(0.5f, mesh == MeshKind::Plane ? 0.0f : 0.5f, 0.5f);
  const glm::quat q(instance.rotation[3], instance.rotation[0], instance.rotation[1],
                    instance.rotation[2]);
  const glm::mat3 turn = glm::mat3_cast(q);
  float reach = 0.0f;  // from the centre up to the top, in metres
  for (int axis = 0; axis < 3; ++axis)
    reach += std::abs(turn[axis][1]) * half[axis] * std::abs(instance.scale[axis]);
  return {2.0f * reach <= kGroundCoverThickness, instance.position[1] + reach};
}

bool Lie::groundCover() const {
  return flat && top <= kGroundCoverTop;
}

void DrawList::clear() {
  for (Batch& b : batches_) {
    b.instances.clear();
    b.textured = nullptr;
  }
}

void DrawList::add(MeshKind mesh, const Material* material, Instance instance, bool castsShadows) {
  const glm::vec4 color = material != nullptr ? material->color : glm::vec4(1.0f);
  std::copy(&color[0], &color[0] + 4, instance.color);
  const Texture* texture = material != nullptr ? material->mainTexture.get() : nullptr;
  const bool transparent = color.a < 1.0f;
  const bool groundCover = !transparent && lieOf(mesh, instance).groundCover();
  const Key key{texture, mesh, transparent, castsShadows && !groundCover, groundCover};
  auto [it, inserted] = index_.try_emplace(key, batches_.size());
  if (inserted) {
    Batch batch;
    batch.mesh = mesh;
    batch.texture = texture;
    batch.transparent = key.transparent;
    batch.castsShadows = key.castsShadows;
    batch.groundCover = key.groundCover;
    batches_.push_back(std::move(batch));
  }
  Batch& batch = batches_[it->second];
  if (texture != nullptr) batch.textured = material;
  batch.instances.push_back(instance);
}

void DrawList::finish() {
  // A batch no renderer used this frame goes: its texture may be gone by the next one.
  std::erase_if(batches_, [](const Batch& b) { return b.instances.empty(); });
  // Ground cover from the top layer down, within a batch and from batch to batch (by the
  // lowest top each holds): a lower layer comes after every layer that may cover it.
  std::vector<float> lowestTop(batches_.size(), 0.0f);
  for (std::size_t k = 0; k < batches_.size(); ++k) {
    Batch& b = batches_[k];
    if (!b.groundCover) continue;
    std::stable_sort(b.instances.begin(), b.instances.end(),
                     [mesh = b.mesh](const Instance& x, const Instance& y) {
                       return topOf(mesh, x) > topOf(mesh, y);
                     });
    lowestTop[k] = topOf(b.mesh, b.instances.back());
  }
  std::vector<std::size_t> order(batches_.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  const auto rank = [this](std::size_t k) {
    return batches_[k].transparent ? 2 : batches_[k].groundCover ? 1 : 0;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return rank(a) == 1 && lowestTop[a] > lowestTop[b];
  });
  std::vector<Batch> sorted;
  sorted.reserve(batches_.size());
  for (const std::size_t k : order) sorted.push_back(std::move(batches_[k]));
  batches_ = std::move(sorted);
  index_.clear();
  for (std::size_t i = 0; i < batches_.size(); ++i) index_.emplace(keyOf(batches_[i]), i);
}

std::size_t DrawList::instanceCount() const {
  std::size_t n = 0;
  for (const Batch& b : batches_) n += b.instances.size();
  return n;
}

}  // namespace rodovia::desktop
