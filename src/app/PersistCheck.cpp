/*
 * Walks a scene document's objects and warns about components of persisting types on objects that
 * have a parent. It works on the parsed document alone, so no scene has to be created first. Types
 * are matched by name against a fixed list.
 */
#include "app/PersistCheck.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "ads/DATA.h"

namespace rodovia {
namespace {

// The component types whose creation marks the object that carries them to persist.
constexpr std::array<std::string_view, 1> kPersisting{DATA::typeName};

}  // namespace

std::vector<Problem> persistWarnings(const SceneDocument& document) {
  std::vector<Problem> warnings;
  for (std::size_t i = 0; i < document.objects.size(); ++i) {
    const ObjectDoc& object = document.objects[i];
    // A negative parent marks a root, which has nowhere to move. Skipping it also means the parent
    // index given to pathOf below is never negative.
    if (object.parent < 0) continue;
    for (const ComponentDoc& component : object.components) {
      const std::string_view type = component.type->name;
      // The match is on the exact type name. An object with two matching components gets two
      // warnings, each with its own component's pointer.
      if (std::find(kPersisting.begin(), kPersisting.end(), type) == kPersisting.end()) continue;
      const std::string path = document.pathOf(static_cast<int>(i));
      const std::string parent = document.pathOf(object.parent);
      warnings.push_back({document.file, component.pointer,
                          std::string(type) + " keeps " + path +
                              " across scene loads, but it sits under " + parent +
                              ": the game moves it to the root when the scene loads (as \"" +
                              object.name + "\", where it stands in the world), and " + parent +
                              " stays behind; put it at the root"});
    }
  }
  return warnings;
}

}  // namespace rodovia
