/*
 * Turns binding text into a button listener in two steps. parseBinding checks only the form and
 * fills a BindingSpec; bindTo looks the names up on a given object and in the registry, then
 * captures what it found in a closure. Both return a message in place of a result when something
 * does not fit. Finding the object that objectPath names is left to the caller.
 */
#include "engine/Binding.h"

#include "engine/Registry.h"

namespace rodovia {
namespace {

// Reads `("text")` with \" and \\ escapes; returns nullopt when malformed.
std::optional<std::string> quotedArgument(std::string_view args) {
  // The shortest accepted argument is (""), four characters holding an empty text.
  if (args.size() < 4 || args.front() != '(' || args.back() != ')') return std::nullopt;
  args = args.substr(1, args.size() - 2);
  if (args.size() < 2 || args.front() != '"' || args.back() != '"') return std::nullopt;
  args = args.substr(1, args.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == '\\') {
      if (i + 1 >= args.size()) return std::nullopt;
      // The character after a backslash is taken as it stands, so \" gives a quote and \n gives
      // the letter n, not a line break.
      out += args[++i];
    } else if (args[i] == '"') {
      return std::nullopt;
    } else {
      out += args[i];
    }
  }
  return out;
}

}  // namespace

std::variant<BindingSpec, std::string> parseBinding(std::string_view text) {
  const std::string expected =
      "expected Object:Component.Operation, Object:Component.Operation(\"text\") or "
      "Object:setActive(true|false)";
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return expected;
  BindingSpec spec;
  spec.objectPath = std::string(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);
  if (rest == "setActive(true)" || rest == "setActive(false)") {
    spec.operation = "setActive";
    spec.active = rest == "setActive(true)";
    return spec;
  }
  // The first dot ends the component name, so later dots inside the quoted text do no harm:
  // Door.Say("a.b") gives Door, Say and a.b.
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos || dot == 0) return expected;
  spec.component = std::string(rest.substr(0, dot));
  std::string_view op = rest.substr(dot + 1);
  const std::size_t paren = op.find('(');
  if (paren != std::string_view::npos) {
    spec.text = quotedArgument(op.substr(paren));
    if (!spec.text) return expected;
    op = op.substr(0, paren);
  }
  if (op.empty()) return expected;
  // Refuses what the splits can leave in the name: A.B.C would otherwise give the operation B.C.
  for (char c : op)
    if (c == ' ' || c == '.' || c == ')' || c == '"') return expected;
  spec.operation = std::string(op);
  return spec;
}

std::variant<UiButton::Listener, std::string> bindTo(SceneObject target, const BindingSpec& spec,
                                                     const Registry& registry) {
  if (spec.isSetActive()) {
    const bool active = spec.active;
    return UiButton::Listener{target, "", "setActive",
                              [target, active] { target.setActive(active); }};
  }
  const TypeDescription* type = registry.find(spec.component);
  if (type == nullptr) return "unknown component type '" + spec.component + "'";
  Component* component = nullptr;
  // When the object has several components of this type, the first one listed is bound.
  for (Component* c : target.components())
    if (c->typeName() == spec.component) {
      component = c;
      break;
    }
  if (component == nullptr)
    return "object '" + target.path() + "' has no " + spec.component;
  const OperationInfo* op = type->operation(spec.operation);
  if (op == nullptr) return spec.component + " has no operation '" + spec.operation + "'";
  if (op->takesText && !spec.text)
    return spec.component + "." + spec.operation + " takes a text argument: " + spec.operation +
           "(\"...\")";
  if (!op->takesText && spec.text)
    return spec.component + "." + spec.operation + " takes no argument";
  std::string text = spec.text.value_or("");
  // The closure keeps plain pointers to the component and the operation, so both must still exist
  // when it runs; the text is its own copy.
  return UiButton::Listener{target, spec.component, spec.operation,
                            [component, op, text] { op->invoke(*component, text); }};
}

}  // namespace rodovia
