/*
 * Looks up names in step tables and hands the rest of a line to the parser found there. parseKind
 * takes the table as an argument, so the same split and the same error wording serve any table.
 * Failures leave as ScriptLineError, without file or line number, which parseScript adds.
 */
#include "scenario/ScenarioSteps.h"

#include "engine/Registry.h"

namespace rodovia {

const StepKind* findKind(std::span<const StepKind> kinds, std::string_view name) {
  // Names must match exactly, case included, and the first entry wins if two share a name.
  for (const StepKind& kind : kinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

std::string kindNames(std::span<const StepKind> kinds) {
  std::string out;
  for (const StepKind& kind : kinds) out += (out.empty() ? "" : ", ") + std::string(kind.name);
  return out;
}

ComponentTarget componentTarget(const ScriptLine& line, const Word& word) {
  // Splits at the first colon: "Shop/Buy:Button" gives the path "Shop/Buy" and the component
  // "Button". An object path holding a colon therefore cannot be written here.
  const std::size_t colon = word.text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == word.text.size())
    throw ScriptLineError("expected Object:Component in " + std::string(line.usage()) + ", found " +
                          shown(word));
  const std::string component = word.text.substr(colon + 1);
  const TypeDescription* type = line.registry().find(component);
  if (type == nullptr)
    throw ScriptLineError("expected a component type after the colon in " + shown(word) +
                          ", found \"" + component + "\"; rodovia describe lists them");
  return {word.text.substr(0, colon), type};
}

std::string inQuotes(std::string_view text) {
  return shown(Word{std::string(text), true});
}

Step parseKind(std::span<const StepKind> kinds, std::string_view what, std::string_view text,
               const Registry& registry) {
  const std::size_t end = text.find_first_of(" \t");
  const std::string_view name = text.substr(0, end);
  // substr(npos) would throw std::out_of_range, so a name with nothing after it, such as "cancel",
  // gets an empty rest.
  std::string_view rest = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  if (name.empty())
    throw ScriptLineError("expected an " + std::string(what) + ", one of: " + kindNames(kinds));
  const StepKind* kind = findKind(kinds, name);
  if (kind == nullptr)
    throw ScriptLineError("unknown " + std::string(what) + " \"" + std::string(name) +
                          "\"; expected one of: " + kindNames(kinds));
  // The ScriptLine is a temporary, gone once the parser returns, so the step must not capture a
  // reference to it.
  return kind->parse(ScriptLine(rest, kind->usage, registry));
}

}  // namespace rodovia
