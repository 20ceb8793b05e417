#pragma once
// What is drawn: a primitive mesh of a size, with a material. The renderer shares its material
// with every other user of it until someone asks for its own copy: from then on it draws with a
// private material, so changes to the copy show on this object alone. A renderer that casts no
// shadows is still drawn and lit, but the sun shines through it: a hall's roof, so that its
// inside is not in the dark.

#include <string>

#include <glm/vec3.hpp>

#include "host/Component.h"
#include "host/Describe.h"
#include "host/Material.h"

namespace rodovia {

class Renderer : public Component {
 public:
  static constexpr const char* typeName = "Renderer";
  static void describe(Describer<Renderer>& d) {
    d.field("mesh", &Renderer::mesh).oneOf({"box", "cylinder", "plane", "sphere"});
    d.field("size", &Renderer::size);
    d.field("material", &Renderer::material);
    d.field("castsShadows", &Renderer::castsShadows);
  }

  std::string mesh = "box";
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  MaterialRef material;  // the material drawn now: shared, or this renderer's own copy
  bool castsShadows = true;

  // This renderer's own copy: made from the shared material the first time it is asked for,
  // the same copy after that.
  Material& ownMaterial() {
    if (!ownCopy_) {
      material.set(std::make_shared<Material>(material.get()));
      ownCopy_ = true;
    }
    return material.get();
  }
  bool hasOwnMaterial() const { return ownCopy_; }

 private:
  bool ownCopy_ = false;
};

}  // namespace rodovia
