// `expect field OBJ:Component.Field VALUE` and `... .Field[INDEX] VALUE`: a field read through
// the registry's description, as the loader set it and the game changed it. The value is read
// for the field's kind when the script is read, so a bad value is a script error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/ValueText.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"

namespace rodovia {
namespace {

// One expected value as the script gave it. Only the member that belongs to kind is filled and the
// others keep their defaults, so a reader must go by kind first.
struct Expected {
  ValueKind kind = ValueKind::Bool;
  bool flag = false;
  std::vector<float> numbers;  // one for Int and Float (compared as 32-bit floats), 3 or 4
  std::string text;
  std::optional<std::string> path;  // references: the object's path (a material's name)
  std::string written;              // as the script wrote it, for messages
};

// How many script words make one value of this kind. Text and references fall under the default,
// since a quoted text or a path is one word.
std::size_t wordsFor(ValueKind kind) {
  switch (kind) {
    case ValueKind::Vec3:
      return 3;
    case ValueKind::Color:
      return 4;
    default:
      return 1;
  }
}

Expected readValue(const ScriptLine& line, const FieldInfo& field, std::span<const Word> words) {
  Expected out;
  out.kind = field.type.kind;
  const std::string what = toString({field.type.kind, false, field.type.componentType});
  const std::size_t needed = wordsFor(out.kind);
  if (words.size() != needed)
    throw ScriptLineError("expected " + std::to_string(needed) +
                          (needed == 1 ? " value" : " values") + " for the " + what + " field " +
                          field.name + ", found " + std::to_string(words.size()));
  for (const Word& w : words) out.written += (out.written.empty() ? "" : " ") + shown(w);
  const Word& word = words[0];
  switch (out.kind) {
    case ValueKind::Bool:
      if (word.quoted || (word.text != "true" && word.text != "false"))
        throw ScriptLineError("expected true or false for the bool field " +
                              std::string(field.name) + ", found " + shown(word));
      out.flag = word.text == "true";
      break;
    case ValueKind::Int:
    case ValueKind::Float:
    case ValueKind::Vec3:
    case ValueKind::Color:
      for (const Word& w : words) out.numbers.push_back(number(line, w));
      break;
    case ValueKind::Text:
      out.text = quotedText(line, word);
      break;
    case ValueKind::Object:
    case ValueKind::Component:
    case ValueKind::Material:
      if (word.quoted || word.text != "null") out.path = objectPath(line, word);
      break;
    case ValueKind::Clip:
    case ValueKind::State:
      // An animation is checked by where it moves its objects (`expect position`).
      throw ScriptLineError("the " + what + " field " + std::string(field.name) +
                            " is not compared; expect the positions its clips give instead");
  }
  return out;
}

bool same(const Expected& e, const Scalar& actual, ScenarioRunner& r) {
  switch (e.kind) {
    case ValueKind::Bool:
      return std::holds_alternative<bool>(actual) && std::get<bool>(actual) == e.flag;
    case ValueKind::Int:
      return std::holds_alternative<std::int32_t>(actual) &&
             static_cast<float>(std::get<std::int32_t>(actual)) == e.numbers[0];
    case ValueKind::Float:
      return std::holds_alternative<float>(actual) && std::get<float>(actual) == e.numbers[0];
    case ValueKind::Text:
      return std::holds_alternative<std::string>(actual) && std::get<std::string>(actual) == e.text;
    case ValueKind::Vec3: {
      if (!std::holds_alternative<glm::vec3>(actual)) return false;
      const glm::vec3 v = std::get<glm::vec3>(actual);
      return v.x == e.numbers[0] && v.y == e.numbers[1] && v.z == e.numbers[2];
    }
    case ValueKind::Color: {
      if (!std::holds_alternative<glm::vec4>(actual)) return false;
      const glm::vec4 v = std::get<glm::vec4>(actual);
      return v.x == e.numbers[0] && v.y == e.numbers[1] && v.z == e.numbers[2] &&
             v.w == e.numbers[3];
    }
    case ValueKind::Object: {
      if (!std::holds_alternative<SceneObject>(actual)) return false;
      // A reference to a destroyed object is as good as none to the game.
      const SceneObject o = std::get<SceneObject>(actual);
      return e.path ? o.alive() && o.path() == *e.path : !o.alive();
    }
    case ValueKind::Component: {
      if (!std::holds_alternative<Component*>(actual)) return false;
      Component* c = std::get<Component*>(actual);
      const bool live = r.holds(c);
      return e.path ? live && c->object().path() == *e.path : !live;
    }
    case ValueKind::Material: {
      if (!std::holds_alternative<std::shared_ptr<Material>>(actual)) return false;
      const auto& m = std::get<std::shared_ptr<Material>>(actual);
      return e.path ? m != nullptr && m->name == *e.path : m == nullptr;
    }
    case ValueKind::Clip:
    case ValueKind::State:
      return false;  // refused when the script is read
  }
  return false;
}

// What was found, as `rodovia describe` prints values. A component reference may point at a
// component destroyed with its object, which is never followed.
std::string foundText(const Scalar& actual, ScenarioRunner& r) {
  if (const auto* c = std::get_if<Component*>(&actual); c && *c && !r.holds(*c))
    return "<destroyed>";
  return scalarText(actual);
}

}  // namespace

// Works in two stages. While the script is read, the target is split, the component type and field
// are looked up and the value is parsed, so mistakes there throw. The returned step only finds the
// component, reads the field and compares, and a difference there is a failed expectation.
Step expectField(const ScriptLine& line) {
  // The target plus one to four value words; readValue narrows that to the exact count for the
  // kind.
  const std::vector<Word> words = line.words(2, 5);
  const Word& target = words[0];
  const std::string& spec = target.text;
  const std::size_t colon = spec.find(':');
  // The dot is searched for after the colon, so dots in the object's path do not split it. Without
  // a colon this becomes npos as well, and one test below covers both. In
  // Car:SelectionCar.CarrosSpawnados the colon is at 3 and the dot at 16.
  const std::size_t dot = colon == std::string::npos ? colon : spec.find('.', colon);
  if (dot == std::string::npos || dot + 1 == spec.size())
    throw ScriptLineError("expected OBJ:Component.Field in " + std::string(line.usage()) +
                          ", found " + shown(target));
  const ComponentTarget owner = componentTarget(line, Word{spec.substr(0, dot), target.quoted});
  std::string name = spec.substr(dot + 1);
  std::optional<std::size_t> index;
  if (const std::size_t bracket = name.find('['); bracket != std::string::npos) {
    // Needs a closing bracket at the end and at least one character between. A[2] has bracket 1
    // and size 4, and 3 >= 4 is false; A[] has size 3 and is refused.
    if (name.back() != ']' || bracket + 2 >= name.size())
      throw ScriptLineError("expected Field[INDEX] in " + shown(target));
    const Word digits{name.substr(bracket + 1, name.size() - bracket - 2), false};
    index = static_cast<std::size_t>(wholeNumber(line, digits, 0, INT32_MAX));
    // Cuts the index off so that the lookup below sees the bare field name; the digits were copied
    // out before this.
    name.resize(bracket);
  }
  const FieldInfo* field = owner.type->field(name);
  if (field == nullptr) {
    std::string names;
    for (const FieldInfo& f : owner.type->fields)
      names += (names.empty() ? "" : ", ") + std::string(f.name);
    throw ScriptLineError("expected a field of " + std::string(owner.type->name) + " (" +
                          (names.empty() ? "it has none" : names) + "), found \"" + name + "\"");
  }
  if (field->type.isArray && !index)
    throw ScriptLineError("expected an index, " + name + "[INDEX], for the array field " + name);
  if (!field->type.isArray && index)
    throw ScriptLineError("expected " + name + " without an index: it is not an array");
  Expected expected = readValue(line, *field, std::span(words).subspan(1));

  // The step runs later, so it captures copies, apart from the field pointer and the owner's type,
  // whose descriptions must outlive it.
  return runs([owner, field, index, expected, what = shown(target)](ScenarioRunner& r) {
    Component* c = r.component(owner.path, owner.type->name);
    if (c == nullptr) return;
    const FieldValue value = field->get(*c);
    const std::string wanted = what + " to be " + expected.written;
    // Points into value, which lives until the step ends; for an array it is moved to the chosen
    // entry below.
    const Scalar* actual = &value.scalar;
    if (index) {
      // An unset array is reported apart from an empty one, which fails the next test as an array
      // of 0 entries.
      if (!value.items) return r.fail(wanted, "the array unset");
      if (*index >= value.items->size())
        return r.fail(wanted, "an array of " + std::to_string(value.items->size()) + " entries");
      actual = &(*value.items)[*index];
    }
    if (!same(expected, *actual, r)) r.fail(wanted, foundText(*actual, r));
  });
}

}  // namespace rodovia
