#pragma once
// Materials: a main colour and a main texture. A scene declares its materials by name; every
// renderer and component field that names one shares it, so changing a shared material changes
// every object that uses it. A renderer can also hand out its own copy (host/Renderer.h).

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "host/Errors.h"
#include "host/Texture.h"

namespace rodovia {

struct Material {
  std::string name;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::shared_ptr<Texture> mainTexture;  // none until the scene or the game sets one
};

// A scene reference to a material. Empty until the scene sets it; using an empty one throws
// MissingReference naming the field.
class MaterialRef {
 public:
  MaterialRef() = default;

  bool isSet() const { return material_ != nullptr; }
  Material& get() const {
    if (material_ == nullptr) throw MissingReference(std::string(label_) + " is not set");
    return *material_;
  }
  Material* operator->() const { return &get(); }
  Material& operator*() const { return get(); }

  void set(std::shared_ptr<Material> material) { material_ = std::move(material); }
  const std::shared_ptr<Material>& peek() const { return material_; }

  // The field name used in messages; a string literal.
  void setLabel(const char* label) { label_ = label; }
  const char* label() const { return label_; }

 private:
  std::shared_ptr<Material> material_;
  const char* label_ = "material";
};

}  // namespace rodovia
