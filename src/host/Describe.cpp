#include "host/Describe.h"

namespace rodovia {

std::string toString(const FieldType& type) {
  std::string element;
  switch (type.kind) {
    case ValueKind::Bool:
      element = "bool";
      break;
    case ValueKind::Int:
      element = "int";
      break;
    case ValueKind::Float:
      element = "float";
      break;
    case ValueKind::Text:
      element = "text";
      break;
    case ValueKind::Vec3:
      element = "vec3";
      break;
    case ValueKind::Color:
      element = "color";
      break;
    case ValueKind::Object:
      element = "object";
      break;
    case ValueKind::Component:
      element = type.componentType;
      break;
    case ValueKind::Material:
      element = "material";
      break;
    case ValueKind::Clip:
      element = "clip";
      break;
    case ValueKind::State:
      element = "state";
      break;
  }
  return type.isArray ? "array of " + element : element;
}

const FieldInfo* TypeDescription::field(std::string_view fieldName) const {
  // Compares text, not pointers; if a name is repeated, the first one described wins.
  for (const auto& f : fields)
    if (fieldName == f.name) return &f;
  return nullptr;
}

const OperationInfo* TypeDescription::operation(std::string_view operationName) const {
  for (const auto& o : operations)
    if (operationName == o.name) return &o;
  return nullptr;
}

}  // namespace rodovia
