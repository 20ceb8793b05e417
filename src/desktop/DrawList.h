#pragma once
// What a frame draws, grouped for instanced drawing: one batch per mesh and material, holding
// the pose and size of every renderer that uses both. Twenty cars that share a paint are one
// batch and one draw call however many there are. Batches of see-through materials (alpha
// below 1) come after the opaque ones, so they blend over what stands behind them. Renderers
// that cast no shadows are batches of their own, which the shadow pass leaves out.

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "desktop/Meshes.h"

namespace rodovia {
struct Material;
}

namespace rodovia::desktop {

// One drawn object as the graphics card reads it: its world position, world rotation (x, y, z,
// w) and size.
struct Instance {
  float position[3];
  float rotation[4];
  float scale[3];
};
Instance makeInstance(glm::vec3 position, glm::quat rotation, glm::vec3 scale);

struct Batch {
  MeshKind mesh = MeshKind::Box;
  // The material of every instance; null for renderers without one (drawn white). Valid for
  // the frame the list was built in: the scene holds it.
  const Material* material = nullptr;
  bool transparent = false;
  bool castsShadows = true;
  std::vector<Instance> instances;
};

class DrawList {
 public:
  // Empties the batches and keeps their storage for the next frame.
  void clear();
  void add(MeshKind mesh, const Material* material, const Instance& instance,
           bool castsShadows = true);
  // Sorts the batches (opaque first, then see-through) and drops the ones that stayed empty.
  void finish();

  std::span<const Batch> batches() const { return batches_; }
  std::size_t instanceCount() const;

 private:
  struct Key {
    const Material* material;
    MeshKind mesh;
    bool castsShadows;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return (std::hash<const void*>()(k.material) * kMeshKinds +
              static_cast<std::size_t>(k.mesh)) *
                 2 +
             (k.castsShadows ? 1 : 0);
    }
  };
  std::vector<Batch> batches_;
  std::unordered_map<Key, std::size_t, KeyHash> index_;
};

}  // namespace rodovia::desktop
