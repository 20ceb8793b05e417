// `rodovia schema`: a JSON Schema of the scene format, generated from the registry, so that an
// editor can complete and check scene files as they are written.

#include <cstdint>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "engine/Registry.h"

namespace rodovia {
namespace {

using Json = nlohmann::ordered_json;

// Equal bounds fix the length: `numbers(3)` accepts [0, 1.5, 2] and refuses arrays of two or four
// entries.
Json numbers(int count) {
  return {
      {"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}

Json seconds() {
  return {{"type", "number"}, {"minimum", 0}};
}

Json clipSchema() {
  const Json key = {{"type", "array"},
                    {"description", "[time in seconds, [x, y, z]]"},
                    {"prefixItems", Json::array({seconds(), numbers(3)})},
                    {"minItems", 2},
                    {"maxItems", 2}};
  const Json track = {
      {"type", "object"},
      {"required", {"path", "keys"}},
      {"additionalProperties", false},
      {"properties",
       {{"path", {{"type", "string"}, {"description", "an object below the controller's"}}},
        {"property", {{"enum", {"position", "rotation"}}}},
        {"interpolation", {{"enum", {"linear", "smooth"}}}},
        {"keys", {{"type", "array"}, {"items", key}, {"minItems", 1}}}}}};
  return {{"type", "object"},
          {"required", {"name", "length"}},
          {"additionalProperties", false},
          {"properties",
           {{"name", {{"type", "string"}, {"minLength", 1}}},
            {"length", seconds()},
            {"loop", {{"type", "boolean"}}},
            {"tracks", {{"type", "array"}, {"items", track}}}}}};
}

Json stateSchema() {
  return {
      {"type", "object"},
      {"required", {"name", "when"}},
      {"additionalProperties", false},
      {"properties",
       {{"name", {{"type", "string"}, {"minLength", 1}}},
        {"clip", {{"type", {"string", "null"}}, {"description", "one of the clips; none holds"}}},
        {"when", {{"type", "string"}, {"description", "the boolean parameter that chooses it"}}},
        {"transition", seconds()},
        {"from", {{"enum", {"start", "nearest"}}}}}}};
}

Json elementSchema(const FieldInfo& field) {
  switch (field.type.kind) {
    case ValueKind::Bool:
      return {{"type", "boolean"}};
    case ValueKind::Int:
      return {{"type", "integer"}, {"minimum", INT32_MIN}, {"maximum", INT32_MAX}};
    case ValueKind::Float:
      return {{"type", "number"}};
    case ValueKind::Text: {
      Json text = {{"type", "string"}};
      if (!field.allowed.empty()) {
        text["enum"] = Json::array();
        for (const char* value : field.allowed) text["enum"].push_back(value);
      }
      return text;
    }
    case ValueKind::Vec3:
      return numbers(3);
    case ValueKind::Color:
      return numbers(4);
    case ValueKind::Object:
      return {{"type", {"string", "null"}},
              {"description", "an object path, names from the root: Parent/Child"}};
    case ValueKind::Component:
      return {{"type", {"string", "null"}},
              {"description",
               std::string("the path of an object that carries a ") + field.type.componentType}};
    case ValueKind::Material:
      return {{"type", {"string", "null"}},
              {"description", "the name of one of the scene's materials"}};
    case ValueKind::Clip:
      return clipSchema();
    case ValueKind::State:
      return stateSchema();
  }
  return Json::object();
}

Json fieldSchema(const FieldInfo& field) {
  if (!field.type.isArray) return elementSchema(field);
  Json array = {{"type", {"array", "null"}}, {"items", elementSchema(field)}};
  // A length of 0 sets no bounds. Null passes even for a fixed length, because `minItems` and
  // `maxItems` apply to arrays alone.
  if (field.length > 0) {
    array["minItems"] = field.length;
    array["maxItems"] = field.length;
  }
  // The minimum is told in words and not as `minItems`, so a shorter array still validates in the
  // editor.
  if (field.minLength > 0)
    array["description"] = "the component reads " + std::to_string(field.minLength) + " entries";
  return array;
}

// One branch of the `oneOf` built in `schemaCommand()`. The `const` on `type` makes the branches
// exclude each other, and `type` alone is required, so `enabled` and `fields` may be left out.
Json componentSchema(const TypeDescription& type) {
  // `properties` starts as an empty object, so a type without fields still gets a complete schema,
  // one that takes only an empty `fields`.
  Json fields = {
      {"type", "object"}, {"additionalProperties", false}, {"properties", Json::object()}};
  for (const FieldInfo& f : type.fields) fields["properties"][f.name] = fieldSchema(f);
  Json schema = {
      {"type", "object"},
      {"additionalProperties", false},
      {"required", {"type"}},
      {"properties",
       {{"type", {{"const", type.name}}}, {"enabled", {{"type", "boolean"}}}, {"fields", fields}}}};
  // `additionalProperties` is false, so `onClick` is refused on every type but this one. The form
  // of its entries is described but not enforced by a pattern.
  if (std::string_view(type.name) == "UiButton") {
    schema["properties"]["onClick"] = {
        {"type", "array"},
        {"items",
         {{"type", "string"},
          {"description",
           "Object:Component.Operation, Object:Component.Operation(\"text\") or "
           "Object:setActive(true|false)"}}}};
  }
  return schema;
}

}  // namespace

int schemaCommand(const Registry& registry, std::ostream& out) {
  Json components = Json::array();
  for (const TypeDescription* type : registry.all()) components.push_back(componentSchema(*type));
  // The name's pattern shuts out "/" and ":", which separate the parts of references such as
  // Parent/Child and Object:Component.field. `children` refers back to this same definition, so
  // objects nest to any depth.
  Json object = {{"type", "object"},
                 {"additionalProperties", false},
                 {"required", {"name"}},
                 {"properties",
                  {{"name", {{"type", "string"}, {"minLength", 1}, {"pattern", "^[^/:]+$"}}},
                   {"active", {{"type", "boolean"}}},
                   {"tag", {{"type", "string"}}},
                   {"position", numbers(3)},
                   {"rotation", numbers(3)},
                   {"components", {{"type", "array"}, {"items", {{"oneOf", components}}}}},
                   {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}}};
  // Neither key is required, so {} is a valid material. The pattern takes "walls/brick_2.png" but
  // not "../brick.png", "/brick.png" or "brick.PNG".
  Json material = {{"type", "object"},
                   {"additionalProperties", false},
                   {"properties",
                    {{"color", numbers(4)},
                     {"texture",
                      {{"type", "string"},
                       {"pattern", "^[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*\\.(png|jpg|jpeg)$"},
                       {"description", "a picture under the assets folder beside the scenes"}}}}}};
  // The root requires no key either. `$defs` holds the object schema under the name that both
  // `$ref` entries use, so the two have to change together.
  Json schema = {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                 {"title", "Rodovia scene"},
                 {"type", "object"},
                 {"additionalProperties", false},
                 {"properties",
                  {{"scene", {{"type", "string"}}},
                   {"materials",
                    {{"type", "object"},
                     {"propertyNames", {{"minLength", 1}, {"pattern", "^[^/:]+$"}}},
                     {"additionalProperties", material}}},
                   {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
                 {"$defs", {{"object", object}}}};
  // `ordered_json` keeps keys in the order they were inserted, so the text follows the order
  // written above.
  out << schema.dump(2) << "\n";
  return 0;
}

}  // namespace rodovia
