/*
 * Prints component types as indented text, a type's name first, then its fields, then its
 * operations. With a name given, the registry is searched for that one type; without one, the
 * registry's whole list goes through the same printer. The message for an unknown name goes to the
 * same stream as the listing.
 */
#include <algorithm>
#include <ostream>

#include <fmt/format.h>

#include "app/Commands.h"
#include "engine/Registry.h"
#include "engine/ValueText.h"

namespace rodovia {
namespace {

void describeType(const TypeDescription& type, std::ostream& out) {
  out << type.name << "\n";
  if (type.fields.empty()) out << "  no fields\n";
  for (std::size_t i = 0; i < type.fields.size(); ++i) {
    const FieldInfo& f = type.fields[i];
    std::string notes;
    if (f.minLength > 0) notes += fmt::format(", at least {} entries", f.minLength);
    if (f.length > 0) notes += fmt::format(", {} entries when set", f.length);
    if (f.objectNeeds != nullptr) notes += fmt::format(", object carries a {}", f.objectNeeds);
    // The defaults are read by the field's index, so they must run parallel to the fields. The
    // notes arrive with their leading commas: a field with minLength 2 and length 0 gets ", at
    // least 2 entries" after its type.
    out << fmt::format("  field {}: {}{} = {}\n", f.name, toString(f.type), notes,
                       valueText(type.defaults[i], f.type));
  }
  for (const OperationInfo& op : type.operations)
    out << "  operation " << op.name << (op.takesText ? "(text)" : "") << "\n";
}

}  // namespace

int describeCommand(const std::optional<std::string>& type, const Registry& registry,
                    std::ostream& out) {
  if (type) {
    const TypeDescription* d = registry.find(*type);
    if (d == nullptr) {
      out << "no component type named \"" << *type << "\"; rodovia describe lists them all\n";
      return 1;
    }
    describeType(*d, out);
    return 0;
  }
  for (const TypeDescription* d : registry.all()) describeType(*d, out);
  return 0;
}

}  // namespace rodovia
