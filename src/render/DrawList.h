#pragma once
// What a frame draws, grouped for instanced drawing: one batch per mesh and texture, holding
// the pose, size and colour of every renderer that uses both. A material's colour travels with
// each instance, so twenty cars in twenty paints are one batch and one draw call however many
// there are; only a material with a texture of its own (a skin) makes a batch of its own.
// See-through instances (alpha below 1) are batches that come after the opaque ones, so they
// blend over what stands behind them. Renderers that cast no shadows are batches of their own,
// which the shadow pass leaves out.
//
// Ground cover (a renderer lying flat on the ground: at most 5 cm from its bottom to its top,
// and its top at most 25 cm up: grass, paving, road lines) is drawn after everything that
// stands on it, upper layers first, so that the depth test turns away what is hidden before a
// fragment of it is shaded; on a software rasteriser that is most of a frame. Drawn with a
// strict depth test, the upper of two layers also keeps the pixels where the depth buffer can
// no longer tell them apart, far away. Ground cover casts no shadow: nothing lies under it to
// receive one, and it would fill the whole shadow map.

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/Meshes.h"

namespace rodovia {
struct Material;
class Texture;
}  // namespace rodovia

namespace rodovia::render {

// One drawn object as the graphics card reads it: its world position, world rotation (x, y, z,
// w), size and colour (its material's, white without one).
struct Instance {
  float position[3];
  float rotation[4];
  float scale[3];
  float color[4];
};
Instance makeInstance(glm::vec3 position, glm::quat rotation, glm::vec3 scale,
                      glm::vec4 color = glm::vec4(1.0f));

struct Batch {
  MeshKind mesh = MeshKind::Box;
  // The texture every instance samples; null for plain colours. Valid for the frame the list
  // was built in: the scene's materials hold it.
  const Texture* texture = nullptr;
  // A material of the batch that holds the texture, to bind it by; null for plain colours.
  const Material* textured = nullptr;
  bool transparent = false;
  bool castsShadows = true;
  bool groundCover = false;
  std::vector<Instance> instances;
};

// Whether a renderer of `mesh` placed as `instance` lies flat, and the height of its top.
struct Lie {
  bool flat = false;
  float top = 0.0f;
  bool groundCover() const;
};
Lie lieOf(MeshKind mesh, const Instance& instance);

class DrawList {
 public:
  // Empties the batches and keeps their storage for the next frame.
  void clear();
  // A renderer of `mesh` in `material` (null: plain white) at `instance`'s pose and size; its
  // colour is the material's.
  void add(MeshKind mesh, const Material* material, Instance instance, bool castsShadows = true);
  // Sorts the batches (what stands, then ground cover from the top layer down, then
  // see-through) and drops the ones that stayed empty.
  void finish();

  std::span<const Batch> batches() const { return batches_; }
  std::size_t instanceCount() const;

 private:
  struct Key {
    const Texture* texture;
    MeshKind mesh;
    bool transparent;
    bool castsShadows;
    bool groundCover;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.texture) * kMeshKinds * 8 +
             static_cast<std::size_t>(k.mesh) * 8 + (k.transparent ? 4 : 0) +
             (k.castsShadows ? 2 : 0) + (k.groundCover ? 1 : 0);
    }
  };
  static Key keyOf(const Batch& b) {
    return {b.texture, b.mesh, b.transparent, b.castsShadows, b.groundCover};
  }
  std::vector<Batch> batches_;
  std::unordered_map<Key, std::size_t, KeyHash> index_;
};

}  // namespace rodovia::render
