#pragma once
// Creates a checked scene document in a scene: its objects, their components and field values,
// then links references and bindings by path among the objects of this document. What does not
// link (a path that names no object, an object without the component a field needs, an array
// shorter than its component reads, a binding that does not resolve) is a problem that
// `rodovia check` reports; the scene still loads, the reference stays empty and the binding
// fails with an error line when clicked, so the game shows the failure where it happens.

#include <cstddef>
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

// The decoded pixels a scene's materials may hold together. A phone shares its memory between
// the game and the graphics card, and a mid-range one gives an app well under a gigabyte: the
// pixels are held once here and once more on the card (a third more with mipmaps), so 256 MiB
// of pixels is about 600 MiB in all, the most a scene can ask for and still run there. A real
// scene holds a few megabytes.
inline constexpr std::size_t kSceneTextureBudgetBytes = 256u << 20;

// How scene materials get their pictures: a material whose picture cannot be read (or a load
// without a reader) keeps no texture, and that is a problem of the scene. Each file is read
// once a load, and the materials that name it share its texture; a picture that would take the
// scene's pictures past `budgetBytes` is refused the same way. Textures made here count in
// `count`.
struct PictureSource {
  PictureReader read;
  std::shared_ptr<TextureCount> count;
  std::size_t budgetBytes = kSceneTextureBudgetBytes;
};

LoadedScene instantiate(const SceneDocument& document, Scene& scene, const Registry& registry,
                        const PictureSource& pictures = {});

// Creates one component of `type` on `object`, its fields named and set to their defaults.
Component& createComponent(Scene& scene, SceneObject object, const TypeDescription& type);

}  // namespace rodovia
