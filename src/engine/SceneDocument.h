#pragma once
// A scene file read and checked against the registry, before anything is created: the loader
// creates a scene from a document with no problems, so a scene loads whole or not at all.
// Reference fields still hold paths here; the loader links them once the objects exist.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Binding.h"
#include "host/Describe.h"

namespace rodovia {

class Registry;

// One thing wrong with a scene, located by file and JSON pointer (or line and column).
struct Problem {
  std::string file;
  std::string pointer;
  std::string message;
  std::string text() const;  // "file: pointer: message"
};

struct FieldDoc {
  const FieldInfo* info = nullptr;
  std::string pointer;
  FieldValue value;                               // everything but references
  std::optional<std::string> path;                // a reference: the object's path (a
                                                  // material's name), or null
  std::vector<std::optional<std::string>> paths;  // an array of references
};

// One entry of the scene's "materials": a main colour and, optionally, a picture for its main
// texture, named by a path under the asset folder that sits beside the scene folder.
struct MaterialDoc {
  std::string name;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::optional<std::string> texture;
  std::string pointer;
};

struct BindingDoc {
  BindingSpec spec;
  std::string source;
  std::string pointer;
};

struct ComponentDoc {
  const TypeDescription* type = nullptr;
  bool enabled = true;
  std::vector<FieldDoc> fields;
  std::vector<BindingDoc> onClick;
  std::string pointer;
};

struct ObjectDoc {
  std::string name;
  std::string tag;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler angles in degrees
  int parent = -1;           // index in SceneDocument::objects; -1 for a root
  std::vector<ComponentDoc> components;
  std::string pointer;
};

struct SceneDocument {
  std::string file;
  std::string name;
  std::vector<MaterialDoc> materials;  // in file order
  std::vector<ObjectDoc> objects;      // depth first, parents before their children

  std::string pathOf(int index) const;
};

// Finds a document's objects by path, in time that grows with the path and not with the scene;
// made once for a document that does not change while it is used. Where siblings share a name,
// a path follows the first of them.
class DocumentPaths {
 public:
  explicit DocumentPaths(const SceneDocument& document);
  // The index of the object at a path of names from the root, or -1.
  int find(std::string_view path) const;

 private:
  struct Key {
    int parent = -1;
    std::string_view name;  // the document's own string
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, int, KeyHash> first_;  // the first child of that name
};

struct ParsedScene {
  SceneDocument document;
  std::vector<Problem> problems;  // empty when the document may be loaded
};

// A material's picture: a relative path of plain names under the asset folder, ending in .png,
// .jpg or .jpeg, so that a scene can never name a file elsewhere.
bool isAssetPicturePath(std::string_view path);

// Limits that keep a hostile file from costing more than a real scene would.
inline constexpr std::size_t kMaxSceneBytes = 8u << 20;
inline constexpr int kMaxSceneDepth = 64;

// `sceneName`: the name the catalogue gives the file; a "scene" key must agree with it.
ParsedScene parseScene(std::string_view text, const std::string& file, const std::string& sceneName,
                       const Registry& registry);
ParsedScene readScene(const std::filesystem::path& path, const Registry& registry);

}  // namespace rodovia
