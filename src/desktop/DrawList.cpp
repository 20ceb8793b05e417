#include "desktop/DrawList.h"

#include <algorithm>

#include "host/Material.h"

namespace rodovia::desktop {

Instance makeInstance(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  return {{position.x, position.y, position.z},
          {rotation.x, rotation.y, rotation.z, rotation.w},
          {scale.x, scale.y, scale.z}};
}

void DrawList::clear() {
  for (Batch& b : batches_) b.instances.clear();
}

void DrawList::add(MeshKind mesh, const Material* material, const Instance& instance,
                   bool castsShadows) {
  const Key key{material, mesh, castsShadows};
  auto [it, inserted] = index_.try_emplace(key, batches_.size());
  if (inserted) {
    Batch batch;
    batch.mesh = mesh;
    batch.material = material;
    batch.castsShadows = castsShadows;
    batches_.push_back(std::move(batch));
  }
  batches_[it->second].instances.push_back(instance);
}

void DrawList::finish() {
  // A batch no renderer used this frame goes: its material may be gone by the next one.
  std::erase_if(batches_, [](const Batch& b) { return b.instances.empty(); });
  for (Batch& b : batches_) b.transparent = b.material != nullptr && b.material->color.a < 1.0f;
  std::stable_sort(batches_.begin(), batches_.end(),
                   [](const Batch& a, const Batch& b) { return !a.transparent && b.transparent; });
  index_.clear();
  for (std::size_t i = 0; i < batches_.size(); ++i)
    index_.emplace(Key{batches_[i].material, batches_[i].mesh, batches_[i].castsShadows}, i);
}

std::size_t DrawList::instanceCount() const {
  std::size_t n = 0;
  for (const Batch& b : batches_) n += b.instances.size();
  return n;
}

}  // namespace rodovia::desktop
