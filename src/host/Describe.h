#pragma once
// How a component class describes itself, once, for every tool that reads components: the scene
// loader, `rodovia check`, `rodovia describe` and the scenario runner. A class lists its
// scene-set fields and its public operations in a static describe():
//
//   void Garagem::describe(Describer<Garagem>& d) {
//     d.field("Script", &Garagem::Script);
//     d.field("CarrosDrop", &Garagem::CarrosDrop).minLength(20);
//     d.operation("Venda1", &Garagem::Venda1);
//   }
//
// Defaults are read from a default-constructed instance, so they are never written twice.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/Animation.h"
#include "host/Array.h"
#include "host/ClassKey.h"
#include "host/Component.h"
#include "host/Material.h"
#include "host/ObjectRef.h"
#include "host/Ref.h"
#include "host/SceneObject.h"

namespace rodovia {

enum class ValueKind {
  Bool,
  Int,
  Float,
  Text,
  Vec3,
  Color,
  Object,
  Component,
  Material,
  Clip,   // an AnimationClip (host/Animation.h)
  State,  // an AnimationState
};

struct FieldType {
  ValueKind kind = ValueKind::Bool;
  bool isArray = false;
  const char* componentType = nullptr;  // for Component: the kind the reference holds
};

// "bool", "int", "float", "text", "vec3", "color", "object", "UiButton", "array of object", ...
std::string toString(const FieldType& type);

// One value as tools see it. An empty object reference is an unset SceneObject, an empty
// component or material reference a null pointer.
using Scalar =
    std::variant<bool, std::int32_t, float, std::string, glm::vec3, glm::vec4, SceneObject,
                 Component*, std::shared_ptr<Material>, AnimationClip, AnimationState>;

struct FieldValue {
  Scalar scalar{false};                      // fields that are not arrays
  std::optional<std::vector<Scalar>> items;  // arrays; nullopt while unset
};

struct FieldInfo {
  const char* name = "";
  FieldType type;
  std::size_t minLength = 0;          // arrays: how many entries the component reads
  std::size_t length = 0;             // arrays: when set, exactly this many entries (0: any)
  const char* objectNeeds = nullptr;  // object fields: the component the code looks up there
  std::vector<const char*> allowed;   // text fields: the only values that mean something
  bool required = false;              // references: the scene must set it (every entry)
  std::function<FieldValue(const Component&)> get;
  std::function<void(Component&, const FieldValue&)> set;
  std::function<void(Component&)> label;  // gives Ref and Array members their name, or empty
};

struct OperationInfo {
  const char* name = "";
  bool takesText = false;
  std::function<void(Component&, const std::string&)> invoke;
};

struct ChildPath {
  std::string pointer;  // below the component's own, such as "/fields/clips/0/tracks/1/path"
  std::string path;
};

struct TypeDescription {
  const char* name = "";
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<FieldValue> defaults;     // one per field, from a default-constructed instance
  std::vector<const char*> companions;  // components this one looks up on its own object
  bool receivesTriggers = false;        // answers enter or leave events of a volume
  // What the runtime calls on components of this type, from the class itself: a frame hook or a
  // start hook that it (or a base between it and Component) overrides. Types without them are
  // never visited by the frame's passes.
  bool hasFrameHook = false;
  bool hasStartHook = false;
  ClassKey classKey = nullptr;  // the class's key; components are listed by it
  // Rules about a component as the scene set it up, for `rodovia check`: each returns what is
  // wrong, or an empty text.
  std::vector<std::function<std::string(const Component&)>> checks;
  // Object paths the component names below its own object ("Cabin" for Elevator/Cabin), each
  // with the JSON pointer, under the component's, that gave it: `rodovia check` and the loader
  // report those that name nothing.
  std::function<std::vector<ChildPath>(const Component&)> childPaths;
  std::function<std::unique_ptr<Component>()> create;

  const FieldInfo* field(std::string_view fieldName) const;
  const OperationInfo* operation(std::string_view operationName) const;
};

namespace detail {

template <class M>
struct ScalarTraits;

template <class M, ValueKind K>
struct PlainTraits {
  static constexpr ValueKind kind = K;
  static constexpr const char* component = nullptr;
  static Scalar get(const M& m) { return m; }
  static void set(M& m, const Scalar& s) { m = std::get<M>(s); }
};

template <>
struct ScalarTraits<bool> : PlainTraits<bool, ValueKind::Bool> {};
template <>
struct ScalarTraits<std::int32_t> : PlainTraits<std::int32_t, ValueKind::Int> {};
template <>
struct ScalarTraits<float> : PlainTraits<float, ValueKind::Float> {};
template <>
struct ScalarTraits<std::string> : PlainTraits<std::string, ValueKind::Text> {};
template <>
struct ScalarTraits<glm::vec3> : PlainTraits<glm::vec3, ValueKind::Vec3> {};
template <>
struct ScalarTraits<glm::vec4> : PlainTraits<glm::vec4, ValueKind::Color> {};
template <>
struct ScalarTraits<SceneObject> : PlainTraits<SceneObject, ValueKind::Object> {};
template <>
struct ScalarTraits<AnimationClip> : PlainTraits<AnimationClip, ValueKind::Clip> {};
template <>
struct ScalarTraits<AnimationState> : PlainTraits<AnimationState, ValueKind::State> {};

template <>
struct ScalarTraits<ObjectRef> {
  static constexpr ValueKind kind = ValueKind::Object;
  static constexpr const char* component = nullptr;
  static Scalar get(const ObjectRef& r) { return r.peek(); }
  static void set(ObjectRef& r, const Scalar& s) { r.set(std::get<SceneObject>(s)); }
};

template <class C>
struct ScalarTraits<Ref<C>> {
  static constexpr ValueKind kind = ValueKind::Component;
  static constexpr const char* component = C::typeName;
  // A reference whose object was destroyed reads as empty: its target is gone with the object.
  static Scalar get(const Ref<C>& r) {
    return r.owner().alive() ? static_cast<Component*>(r.peek()) : nullptr;
  }
  static void set(Ref<C>& r, const Scalar& s) { r.set(dynamic_cast<C*>(std::get<Component*>(s))); }
};

template <>
struct ScalarTraits<MaterialRef> {
  static constexpr ValueKind kind = ValueKind::Material;
  static constexpr const char* component = nullptr;
  static Scalar get(const MaterialRef& m) { return m.peek(); }
  static void set(MaterialRef& m, const Scalar& s) {
    m.set(std::get<std::shared_ptr<Material>>(s));
  }
};

template <class M>
struct FieldTraits : ScalarTraits<M> {
  static constexpr bool isArray = false;
  using Element = M;
  static FieldValue get(const M& m) { return {ScalarTraits<M>::get(m), std::nullopt}; }
  static void set(M& m, const FieldValue& v) { ScalarTraits<M>::set(m, v.scalar); }
};

template <class E>
struct FieldTraits<Array<E>> : ScalarTraits<E> {
  static constexpr bool isArray = true;
  using Element = E;
  static FieldValue get(const Array<E>& a) {
    FieldValue v;
    if (a.peek()) {
      v.items.emplace();
      for (const auto& e : *a.peek()) v.items->push_back(ScalarTraits<E>::get(e));
    }
    return v;
  }
  static void set(Array<E>& a, const FieldValue& v) {
    if (!v.items) {
      a.reset();
      return;
    }
    typename Array<E>::Items items(v.items->size());
    for (std::size_t i = 0; i < v.items->size(); ++i) {
      E e{};
      ScalarTraits<E>::set(e, (*v.items)[i]);
      items[i] = e;
    }
    a.assign(std::move(items));
  }
};

// Inline, so that the explicit specialisations are one definition across translation units.
template <class M>
inline constexpr bool kLabelled = false;
template <>
inline constexpr bool kLabelled<ObjectRef> = true;
template <class C>
inline constexpr bool kLabelled<Ref<C>> = true;
template <>
inline constexpr bool kLabelled<MaterialRef> = true;
template <class E>
inline constexpr bool kLabelled<Array<E>> = true;

}  // namespace detail

template <class T>
class Describer {
 public:
  explicit Describer(TypeDescription& description) : d_(description) {}

  class FieldOptions {
   public:
    FieldOptions(TypeDescription& d, std::size_t index) : d_(d), index_(index) {}
    // The component reads this many entries of the array (car slots 0 to 19: 20).
    FieldOptions& minLength(std::size_t n) {
      d_.fields[index_].minLength = n;
      return *this;
    }
    // An array that, when the scene sets it, holds exactly n entries (a rect's four numbers).
    FieldOptions& length(std::size_t n) {
      d_.fields[index_].length = n;
      return *this;
    }
    // The code looks up this component on the referenced object(s).
    FieldOptions& needs(const char* componentType) {
      d_.fields[index_].objectNeeds = componentType;
      return *this;
    }

    // A reference (or every entry of an array of references) that the scene must set.
    FieldOptions& required() {
      d_.fields[index_].required = true;
      return *this;
    }
    // A text field that takes one of these values only.
    FieldOptions& oneOf(std::initializer_list<const char*> values) {
      d_.fields[index_].allowed.assign(values);
      return *this;
    }

   private:
    TypeDescription& d_;
    std::size_t index_;
  };

  // `name` must be a string literal: references and arrays keep it for their messages. The
  // member may belong to a base class of T.
  template <class M, class C>
  requires std::is_base_of_v<C, T> FieldOptions field(const char* name, M C::*member) {
    using Traits = detail::FieldTraits<M>;
    FieldInfo f;
    f.name = name;
    f.type = {Traits::kind, Traits::isArray, Traits::component};
    f.get = [member](const Component& c) { return Traits::get(static_cast<const T&>(c).*member); };
    f.set = [member](Component& c, const FieldValue& v) {
      Traits::set(static_cast<T&>(c).*member, v);
    };
    if constexpr (detail::kLabelled<M>)
      f.label = [member, name](Component& c) { (static_cast<T&>(c).*member).setLabel(name); };
    d_.fields.push_back(std::move(f));
    return FieldOptions(d_, d_.fields.size() - 1);
  }

  // The component looks up a `componentType` on its own object (a trigger volume, a vehicle
  // controller), so the object must carry one.
  void needsOnObject(const char* componentType) { d_.companions.push_back(componentType); }
  // The component answers the enter or leave events of a trigger volume on its object.
  void receivesTriggers() { d_.receivesTriggers = true; }

  // A rule about the component as the scene set it up, checked after the scene is linked:
  // `rule(const T&)` returns what is wrong, or an empty text.
  template <class Rule>
  void check(Rule rule) {
    d_.checks.push_back(
        [rule](const Component& c) -> std::string { return rule(static_cast<const T&>(c)); });
  }

  // The object paths below its own object that the component names (see TypeDescription).
  template <class Paths>
  void childPaths(Paths paths) {
    d_.childPaths = [paths](const Component& c) { return paths(static_cast<const T&>(c)); };
  }

  void operation(const char* name, void (T::*fn)()) {
    d_.operations.push_back(
        {name, false, [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); }});
  }
  void operation(const char* name, void (T::*fn)(const std::string&)) {
    d_.operations.push_back({name, true, [fn](Component& c, const std::string& text) {
                               (static_cast<T&>(c).*fn)(text);
                             }});
  }

 private:
  TypeDescription& d_;
};

}  // namespace rodovia
