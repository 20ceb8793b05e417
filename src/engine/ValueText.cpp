#include "engine/ValueText.h"

#include <cstdio>

#include <fmt/format.h>

namespace rodovia {

namespace {

// The order of the tests matters: a handle can be set and yet its object gone, so the path is
// asked only of a living object.
std::string objectText(SceneObject object) {
  if (!object.isSet()) return "null";
  if (!object.alive()) return "<destroyed>";
  return object.path();
}

struct ScalarPrinter {
  std::string operator()(bool v) const { return v ? "true" : "false"; }
  std::string operator()(std::int32_t v) const { return std::to_string(v); }
  std::string operator()(float v) const { return floatText(v); }
  std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
  std::string operator()(glm::vec3 v) const {
    return fmt::format("[{}, {}, {}]", floatText(v.x), floatText(v.y), floatText(v.z));
  }
  std::string operator()(glm::vec4 v) const {
    return fmt::format("[{}, {}, {}, {}]", floatText(v.x), floatText(v.y), floatText(v.z),
                       floatText(v.w));
  }
  std::string operator()(SceneObject v) const { return objectText(v); }
  std::string operator()(Component* v) const {
    return v == nullptr ? std::string("null") : objectText(v->object());
  }
  std::string operator()(const std::shared_ptr<Material>& v) const {
    return v == nullptr ? std::string("null") : v->name;
  }
  std::string operator()(const AnimationClip& v) const {
    return fmt::format("clip \"{}\" ({} s, {} track{})", v.name, floatText(v.length),
                       v.tracks.size(), v.tracks.size() == 1 ? "" : "s");
  }
  std::string operator()(const AnimationState& v) const {
    return fmt::format("state \"{}\" ({} when {})", v.name,
                       v.clip.empty() ? std::string("holds") : "\"" + v.clip + "\"", v.when);
  }
};

}  // namespace

std::string scalarText(const Scalar& value) {
  return std::visit(ScalarPrinter{}, value);
}

// The field's type decides which half of the value is read. An array without items gives "unset",
// an empty one "[]".
std::string valueText(const FieldValue& value, const FieldType& type) {
  if (!type.isArray) return scalarText(value.scalar);
  if (!value.items) return "unset";
  std::string out = "[";
  for (std::size_t i = 0; i < value.items->size(); ++i)
    out += (i ? ", " : "") + scalarText((*value.items)[i]);
  return out + "]";
}

std::string pointText(const glm::vec3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return text;
}

}  // namespace rodovia
