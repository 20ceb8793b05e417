#include "engine/SceneLoader.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/EngineAccess.h"
#include "engine/Registry.h"
#include "host/Errors.h"
#include "host/Physics.h"
#include "host/Rotation.h"

namespace rodovia {

// The object, type name and field labels are given while the component is still held here; then
// the scene takes ownership, and the returned reference is to the component it was handed. A field
// without a label function is skipped.
Component& createComponent(Scene& scene, SceneObject object, const TypeDescription& type) {
  std::unique_ptr<Component> component = type.create();
  EngineAccess::attach(*component, object, type.name);
  for (const FieldInfo& f : type.fields)
    if (f.label) f.label(*component);
  return scene.addComponent(object, std::move(component), type);
}

namespace {

// Matches the exact type name and gives the first such component in the object's order, or null
// when there is none.
Component* componentOfType(SceneObject object, std::string_view type) {
  for (Component* c : object.components())
    if (c->typeName() == type) return c;
  return nullptr;
}

class Linker {
 public:
  Linker(const SceneDocument& doc, const Registry& registry, LoadedScene& out)
      : doc_(doc), paths_(doc), registry_(registry), out_(out) {}

  // Fields that the document leaves out are not touched and keep the component's defaults. The
  // length check comes last because it reads the values back from the component.
  void fields(const ComponentDoc& componentDoc, Component& c) {
    for (const FieldDoc& f : componentDoc.fields) {
      const FieldInfo& info = *f.info;
      const bool isReference = info.type.kind == ValueKind::Object ||
                               info.type.kind == ValueKind::Component ||
                               info.type.kind == ValueKind::Material;
      if (!isReference) {
        info.set(c, f.value);
        continue;
      }
      FieldValue value;
      if (!info.type.isArray) {
        value.scalar = reference(info, f.path, f.pointer);
      } else if (f.value.items) {  // null leaves the array unset, as if absent
        // Set before the loop, so an empty list in the file arrives as an array with no entries
        // and not as an unset one.
        value.items.emplace();
        // A path that fails still takes its place: of three paths with the second unknown, the
        // array gets three entries, the middle one empty, and the problem points at ".../1".
        for (std::size_t i = 0; i < f.paths.size(); ++i)
          value.items->push_back(reference(info, f.paths[i], fmt::format("{}/{}", f.pointer, i)));
      }
      info.set(c, value);
    }
    lengths(componentDoc, c);
  }

  // Each entry yields one listener, working or failing, so the listeners keep the order and
  // positions of the document's list.
  void bindings(const ComponentDoc& componentDoc, SceneObject buttonObject, UiButton& button) {
    std::vector<UiButton::Listener> listeners;
    for (std::size_t i = 0; i < componentDoc.onClick.size(); ++i) {
      const BindingDoc& b = componentDoc.onClick[i];
      std::string failure;
      const int target = paths_.find(b.spec.objectPath);
      if (target < 0) {
        failure = fmt::format("\"{}\" names no object", b.spec.objectPath);
      } else {
        // The result holds either the listener or a text saying why the binding did not resolve.
        auto bound = bindTo(out_.objects[static_cast<std::size_t>(target)], b.spec, registry_);
        if (auto* listener = std::get_if<UiButton::Listener>(&bound)) {
          listeners.push_back(std::move(*listener));
          continue;
        }
        failure = std::get<std::string>(bound);
      }
      problem(b.pointer, fmt::format("binding \"{}\": {}", b.source, failure));
      // The click reports it, as a misspelt binding would fail in the game.
      std::string message = fmt::format("binding \"{}\": {}", b.source, failure);
      // The message is captured by value, since the listener runs long after this call has
      // returned.
      listeners.push_back({buttonObject, "UiButton", fmt::format("onClick[{}]", i),
                           [message] { throw MissingReference(message); }});
    }
    button.setBindings(std::move(listeners));
  }

  void companions(const ObjectDoc& objectDoc, const ComponentDoc& componentDoc,
                  SceneObject object) {
    // Looks at the live object, so all components of that object must have been created; each
    // missing companion is a problem of its own.
    for (const char* needed : componentDoc.type->companions)
      if (componentOfType(object, needed) == nullptr)
        problem(componentDoc.pointer,
                fmt::format("{} needs a {} on its own object", componentDoc.type->name, needed));
    // A volume whose events nobody on its object answers is a zone that does nothing.
    if (std::string_view(componentDoc.type->name) == TriggerVolume::typeName) {
      bool answered = false;
      for (const ComponentDoc& other : objectDoc.components)
        answered = answered || other.type->receivesTriggers;
      if (!answered)
        problem(componentDoc.pointer,
                "no component on this object answers the volume's enter and leave events");
    }
  }

  // References the component needs set: a field left out or null, or an array entry that is
  // null. (A path that names nothing was reported when it was linked.)
  void required(const ComponentDoc& componentDoc) {
    // Goes through the type's fields and not the document's, because a field left out of the file
    // has no entry there to find.
    for (const FieldInfo& info : componentDoc.type->fields) {
      if (!info.required) continue;
      const std::string pointer = componentDoc.pointer + "/fields/" + info.name;
      // Entries are matched by the address of their field description, which works only while the
      // document points into this same type description.
      const FieldDoc* given = nullptr;
      for (const FieldDoc& f : componentDoc.fields)
        if (f.info == &info) given = &f;
      if (!info.type.isArray) {
        if (given == nullptr || !given->path)
          problem(pointer, fmt::format("is not set; {} uses it", componentDoc.type->name));
        continue;
      }
      if (given == nullptr || !given->value.items) {
        // With a minimum of 4, for example, the length check has already reported the unset array,
        // and a second problem would repeat it.
        if (info.minLength == 0)  // otherwise the length rule says it
          problem(pointer, fmt::format("is not set; {} uses it", componentDoc.type->name));
        continue;
      }
      for (std::size_t i = 0; i < given->paths.size(); ++i)
        if (!given->paths[i])
          problem(fmt::format("{}/{}", pointer, i),
                  fmt::format("is not set; {} uses every entry", componentDoc.type->name));
    }
  }

  // Paths the component names below its own object (an animation's tracks).
  void childPaths(const ComponentDoc& componentDoc, int objectIndex, const Component& c) {
    if (!componentDoc.type->childPaths) return;
    const std::string owner = doc_.pathOf(objectIndex);
    for (const ChildPath& child : componentDoc.type->childPaths(c))
      if (paths_.find(owner + "/" + child.path) < 0)
        problem(componentDoc.pointer + child.pointer,
                fmt::format("\"{}\" names no object below {}", child.path, owner));
  }

  // The component's own rules, once the whole scene is linked.
  void rules(const ComponentDoc& componentDoc, const Component& c) {
    // A rule returns an empty text when it holds. Each broken rule adds its own problem, all
    // located at the component: a camera with near 5 and far 2 gets one, about far.
    for (const auto& rule : componentDoc.type->checks) {
      std::string wrong = rule(c);
      if (!wrong.empty()) problem(componentDoc.pointer, std::move(wrong));
    }
  }

 private:
  void problem(std::string pointer, std::string message) {
    out_.problems.push_back({doc_.file, std::move(pointer), std::move(message)});
  }

  // No name gives an empty material without a problem here; whether the field may stay empty is
  // judged by the required check.
  Scalar material(const std::optional<std::string>& name, const std::string& pointer) {
    if (!name) return Scalar{std::shared_ptr<Material>{}};
    auto it = out_.materials.find(*name);
    if (it != out_.materials.end()) return Scalar{it->second};
    // A few names say what was meant; a scene of thousands of materials is not repeated whole.
    constexpr std::size_t kNamesTold = 8;
    std::string names;
    std::size_t told = 0;
    for (const auto& [known, m] : out_.materials) {
      // The count is tested before it grows: ten materials list eight names and then "and 2 more",
      // while exactly eight end the loop without a remainder. The names come in the map's sorted
      // order, not file order.
      if (told++ == kNamesTold) {
        names += fmt::format(" and {} more", out_.materials.size() - kNamesTold);
        break;
      }
      names += (names.empty() ? "" : ", ") + known;
    }
    problem(pointer, fmt::format("\"{}\" names no material of this scene ({})", *name,
                                 names.empty() ? "it declares none" : "it declares " + names));
    return Scalar{std::shared_ptr<Material>{}};
  }

  Scalar reference(const FieldInfo& info, const std::optional<std::string>& path,
                   const std::string& pointer) {
    if (info.type.kind == ValueKind::Material) return material(path, pointer);
    const bool isObject = info.type.kind == ValueKind::Object;
    // The empty value carries the kind the field expects, so the setter receives a null object or
    // a null component accordingly.
    const Scalar empty =
        isObject ? Scalar{SceneObject{}} : Scalar{static_cast<Component*>(nullptr)};
    if (!path) return empty;
    const int index = paths_.find(*path);
    if (index < 0) {
      problem(pointer, fmt::format("\"{}\" names no object of this scene", *path));
      return empty;
    }
    SceneObject object = out_.objects[static_cast<std::size_t>(index)];
    if (isObject) {
      // A missing component is reported, but the object is still linked, because the path itself
      // was good.
      if (info.objectNeeds != nullptr && componentOfType(object, info.objectNeeds) == nullptr)
        problem(pointer, fmt::format("object \"{}\" has no {}, which {} looks up there", *path,
                                     info.objectNeeds, info.name));
      return object;
    }
    // The path names the object and the field's type picks the component on it; with several of
    // that type, the first is taken.
    Component* c = componentOfType(object, info.type.componentType);
    if (c == nullptr)
      problem(pointer, fmt::format("object \"{}\" has no {} for {}", *path, info.type.componentType,
                                   info.name));
    return c;
  }

  // Arrays shorter than their component reads: the game would fail at the first missing entry.
  void lengths(const ComponentDoc& componentDoc, const Component& c) {
    for (const FieldInfo& info : componentDoc.type->fields) {
      if (!info.type.isArray || info.minLength == 0) continue;
      // Read from the component and not the document, so an array filled by default counts too.
      // With a minimum of 20, 19 entries are a problem and 25 are not.
      const FieldValue value = info.get(c);
      std::string pointer = componentDoc.pointer + "/fields/" + info.name;
      if (!value.items)
        problem(pointer, fmt::format("is not set; {} reads {} entries", componentDoc.type->name,
                                     info.minLength));
      else if (value.items->size() < info.minLength)
        problem(pointer, fmt::format("has {} entries; {} reads {}", value.items->size(),
                                     componentDoc.type->name, info.minLength));
    }
  }

  const SceneDocument& doc_;
  // Its keys view the document's own strings, so the document must stay unchanged while the linker
  // lives.
  const DocumentPaths paths_;
  const Registry& registry_;
  LoadedScene& out_;
};

}  // namespace

namespace {

// One texture a picture file, shared by every material that names it, within the budget.
class SceneTextures {
 public:
  SceneTextures(const SceneDocument& document, const PictureSource& pictures, LoadedScene& out)
      : document_(document), pictures_(pictures), out_(out) {}

  std::shared_ptr<Texture> of(const MaterialDoc& doc) {
    const std::string& path = *doc.texture;
    if (auto it = read_.find(path); it != read_.end()) {
      if (!it->second.texture) refuse(doc, it->second.why);
      return it->second.texture;
    }
    Read& read = read_[path];
    std::variant<Image, std::string> picture =
        pictures_.read ? pictures_.read(path)
                       : std::variant<Image, std::string>("this run reads no pictures");
    if (auto* why = std::get_if<std::string>(&picture)) {
      read.why = fmt::format("cannot read \"{}\": {}", path, *why);
    } else {
      const std::size_t bytes = std::get<Image>(picture).rgba.size();
      if (bytes > pictures_.budgetBytes - std::min(held_, pictures_.budgetBytes)) {
        read.why = fmt::format(
            "the picture \"{}\" is {} x {} pixels ({} MiB), and with the scene's other "
            "pictures ({} MiB) that passes the {} MiB a scene's pictures may hold",
            path, std::get<Image>(picture).width, std::get<Image>(picture).height, mebibytes(bytes),
            mebibytes(held_), mebibytes(pictures_.budgetBytes));
      } else {
        held_ += bytes;
        read.texture =
            std::make_shared<Texture>(1, 1, TextureFormat::RGBA8, false, pictures_.count);
        read.texture->load(std::make_shared<const Image>(std::move(std::get<Image>(picture))));
      }
    }
    if (!read.texture) refuse(doc, read.why);
    return read.texture;
  }

 private:
  struct Read {
    std::shared_ptr<Texture> texture;  // none when it could not be had
    std::string why;                   // what the material's problem says when there is none
  };
  static std::string mebibytes(std::size_t bytes) {
    return fmt::format("{:.1f}", static_cast<double>(bytes) / (1u << 20));
  }
  void refuse(const MaterialDoc& doc, const std::string& why) {
    out_.problems.push_back(
        {document_.file, doc.pointer + "/texture",
         fmt::format("material \"{}\": {}; the material has no texture", doc.name, why)});
  }

  const SceneDocument& document_;
  const PictureSource& pictures_;
  LoadedScene& out_;
  std::unordered_map<std::string, Read> read_;
  std::size_t held_ = 0;  // decoded bytes of the pictures taken
};

void createMaterials(const SceneDocument& document, const PictureSource& pictures,
                     LoadedScene& out) {
  SceneTextures textures(document, pictures, out);
  for (const MaterialDoc& doc : document.materials) {
    auto material = std::make_shared<Material>();
    material->name = doc.name;
    material->color = doc.color;
    if (doc.texture) material->mainTexture = textures.of(doc);
    out.materials.emplace(doc.name, std::move(material));
  }
}

}  // namespace

LoadedScene instantiate(const SceneDocument& document, Scene& scene, const Registry& registry,
                        const PictureSource& pictures) {
  LoadedScene out;
  createMaterials(document, pictures, out);
  out.objects.reserve(document.objects.size());
  for (const ObjectDoc& o : document.objects) {
    SceneObject parent =
        o.parent < 0 ? SceneObject{} : out.objects[static_cast<std::size_t>(o.parent)];
    SceneObject object = scene.create(o.name, parent);
    scene.setTag(object, o.tag);
    scene.setLocalPosition(object, o.position);
    object.setLocalRotation(rotationFromEulerDegrees(o.rotation));
    object.setActive(o.active);
    out.objects.push_back(object);
  }
  std::vector<std::vector<Component*>> created(document.objects.size());
  for (std::size_t i = 0; i < document.objects.size(); ++i)
    for (const ComponentDoc& c : document.objects[i].components) {
      Component& component = createComponent(scene, out.objects[i], *c.type);
      component.setEnabled(c.enabled);
      created[i].push_back(&component);
    }
  Linker linker(document, registry, out);
  for (std::size_t i = 0; i < document.objects.size(); ++i) {
    const ObjectDoc& o = document.objects[i];
    for (std::size_t k = 0; k < o.components.size(); ++k) {
      linker.fields(o.components[k], *created[i][k]);
      linker.companions(o, o.components[k], out.objects[i]);
      linker.required(o.components[k]);
      if (auto* button = dynamic_cast<UiButton*>(created[i][k]))
        linker.bindings(o.components[k], out.objects[i], *button);
    }
  }
  for (std::size_t i = 0; i < document.objects.size(); ++i)
    for (std::size_t k = 0; k < document.objects[i].components.size(); ++k) {
      linker.childPaths(document.objects[i].components[k], static_cast<int>(i), *created[i][k]);
      linker.rules(document.objects[i].components[k], *created[i][k]);
    }
  return out;
}

}  // namespace rodovia
