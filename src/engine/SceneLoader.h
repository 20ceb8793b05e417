#pragma once
// Creates a checked scene document in a scene: its objects, their components and field values,
// then links references and bindings by path among the objects of this document. What does not
// link (a path that names no object, an object without the component a field needs, an array
// shorter than its component reads, a binding that does not resolve) is a problem that
// `rodovia check` reports; the scene still loads, the reference stays empty and the binding
// fails with an error line when clicked, so the game shows the failure where it happens.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "host/Material.h"

namespace rodovia {

class Registry;

struct LoadedScene {
  std::vector<SceneObject> objects;  // in document order
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
  std::vector<Problem> problems;  // what did not link
};

// Reads the picture of a material, named by its path under the asset folder: the picture, or
// why it cannot be had.
using PictureReader = std::function<std::variant<Image, std::string>(const std::string& path)>;

// How scene materials get their pictures: a material whose picture cannot be read (or a load
// without a reader) keeps no texture, and that is a problem of the scene. Textures made here
// count in `count`.
struct PictureSource {
  PictureReader read;
  std::shared_ptr<TextureCount> count;
};

LoadedScene instantiate(const SceneDocument& document, Scene& scene, const Registry& registry,
                        const PictureSource& pictures = {});

// Creates one component of `type` on `object`, its fields named and set to their defaults.
Component& createComponent(Scene& scene, SceneObject object, const TypeDescription& type);

}  // namespace rodovia
