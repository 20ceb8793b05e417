#include "desktop/DrawList.h"

#include <algorithm>

#include "host/Material.h"

namespace rodovia::desktop {

Instance makeInstance(glm::vec3 position, glm::quat rotation, glm::vec3 scale, glm::vec4 color) {
  return {{position.x, position.y, position.z},
          {rotation.x, rotation.y, rotation.z, rotation.w},
          {scale.x, scale.y, scale.z},
          {color.r, color.g, color.b, color.a}};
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
  const Key key{texture, mesh, color.a < 1.0f, castsShadows};
  auto [it, inserted] = index_.try_emplace(key, batches_.size());
  if (inserted) {
    Batch batch;
    batch.mesh = mesh;
    batch.texture = texture;
    batch.transparent = key.transparent;
    batch.castsShadows = castsShadows;
    batches_.push_back(std::move(batch));
  }
  Batch& batch = batches_[it->second];
  if (texture != nullptr) batch.textured = material;
  batch.instances.push_back(instance);
}

void DrawList::finish() {
  // A batch no renderer used this frame goes: its texture may be gone by the next one.
  std::erase_if(batches_, [](const Batch& b) { return b.instances.empty(); });
  std::stable_sort(batches_.begin(), batches_.end(),
                   [](const Batch& a, const Batch& b) { return !a.transparent && b.transparent; });
  index_.clear();
  for (std::size_t i = 0; i < batches_.size(); ++i) index_.emplace(keyOf(batches_[i]), i);
}

std::size_t DrawList::instanceCount() const {
  std::size_t n = 0;
  for (const Batch& b : batches_) n += b.instances.size();
  return n;
}

}  // namespace rodovia::desktop
