#include "render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "host/Material.h"

namespace rodovia::render {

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
  // How far up each of the mesh's own axes points: the rotation matrix's second row, read
  // straight off the quaternion (x, y, z, w).
  const float x = instance.rotation[0], y = instance.rotation[1], z = instance.rotation[2],
              w = instance.rotation[3];
  const glm::vec3 up(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x));
  float reach = 0.0f;  // from the centre up to the top, in metres
  for (int axis = 0; axis < 3; ++axis)
    reach += std::abs(up[axis]) * half[axis] * std::abs(instance.scale[axis]);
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
  // lowest top each holds, its last once sorted): a lower layer comes after every layer that
  // may cover it.
  for (Batch& b : batches_)
    if (b.groundCover)
      std::stable_sort(b.instances.begin(), b.instances.end(),
                       [mesh = b.mesh](const Instance& x, const Instance& y) {
                         return topOf(mesh, x) > topOf(mesh, y);
                       });
  const auto rank = [](const Batch& b) { return b.transparent ? 2 : b.groundCover ? 1 : 0; };
  std::stable_sort(batches_.begin(), batches_.end(), [&rank](const Batch& a, const Batch& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a.groundCover && topOf(a.mesh, a.instances.back()) > topOf(b.mesh, b.instances.back());
  });
  index_.clear();
  for (std::size_t i = 0; i < batches_.size(); ++i) index_.emplace(keyOf(batches_[i]), i);
}

std::size_t DrawList::instanceCount() const {
  std::size_t n = 0;
  for (const Batch& b : batches_) n += b.instances.size();
  return n;
}

}  // namespace rodovia::render
