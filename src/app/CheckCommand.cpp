#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/Commands.h"
#include "app/PersistCheck.h"
#include "app/RunServices.h"
#include "app/SceneCheck.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/SceneLoader.h"

namespace rodovia {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The objects of a document by their JSON pointers, so that a problem finds its object from
// its own pointer's prefixes, not by a pass over the whole scene.
class ObjectsByPointer {
 public:
  explicit ObjectsByPointer(const SceneDocument& document) {
    byPointer_.reserve(document.objects.size());
    for (std::size_t i = 0; i < document.objects.size(); ++i)
      byPointer_.emplace(document.objects[i].pointer, static_cast<int>(i));
  }
  // The deepest object whose pointer is `pointer` or a prefix of it up to a '/', or -1.
  int innermost(std::string_view pointer) const {
    int found = -1;
    for (std::size_t end = 1; end <= pointer.size(); ++end)
      if (end == pointer.size() || pointer[end] == '/')
        if (auto it = byPointer_.find(pointer.substr(0, end)); it != byPointer_.end())
          found = it->second;
    return found;
  }

 private:
  std::unordered_map<std::string_view, int> byPointer_;  // views of the document's pointers
};

// What a problem's pointer names, as scenario scripts and the run's error lines write it:
// "PaintShop/ShowCar:PortaMalasFodaaum.PortaMalas", "Ads:AnunciosSeleçao.Blocks[3]",
// "Go:UiButton.onClick[0]", or the object alone. Empty when the pointer is outside every object.
std::string whereInScene(const SceneDocument& document, const ObjectsByPointer& objects,
                         std::string_view pointer) {
  const auto within = [&](const std::string& outer) {
    return startsWith(pointer, outer) &&
           (pointer.size() == outer.size() || pointer[outer.size()] == '/');
  };
  const int innermost = objects.innermost(pointer);
  if (innermost < 0) return {};
  std::string where = document.pathOf(innermost);
  for (const ComponentDoc& c : document.objects[static_cast<std::size_t>(innermost)].components) {
    if (!within(c.pointer)) continue;
    where += std::string(":") + c.type->name;
    // "/fields/Blocks/3" or "/onClick/0": the member, then an entry of it.
    std::string_view rest = pointer.substr(c.pointer.size());
    if (startsWith(rest, "/fields/"))
      rest.remove_prefix(std::string_view("/fields/").size());
    else if (startsWith(rest, "/onClick/"))
      rest.remove_prefix(1);
    else
      break;
    // Then each entry as [n] and each member as .name: "clips[0].tracks[1].path".
    for (bool first = true; !rest.empty(); first = false) {
      const std::size_t slash = rest.find('/');
      const std::string_view token = rest.substr(0, slash);
      const bool index = !first && !token.empty() &&
                         token.find_first_not_of("0123456789") == std::string_view::npos;
      where += index ? "[" + std::string(token) + "]" : "." + std::string(token);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    break;
  }
  return where;
}

}  // namespace

// A document that reads cleanly is created in a scratch scene, without running any component,
// so that links are checked by the same code that loads the game.
std::vector<Problem> checkDocument(const SceneDocument& document,
                                   const std::filesystem::path& assets, const Registry& registry,
                                   std::vector<Problem>& warnings) {
  warnings = persistWarnings(document);
  GameLog quiet;
  Scene scratch(quiet);
  // Material pictures are read as a run reads them, from `assets`.
  std::vector<Problem> problems =
      instantiate(document, scratch, registry, {assetPictures(assets), nullptr}).problems;
  // A designer looks for the object by its path, not by its place in the file.
  const ObjectsByPointer objects(document);
  for (Problem& p : problems)
    if (std::string where = whereInScene(document, objects, p.pointer); !where.empty())
      p.message += " (at " + where + ")";
  return problems;
}

std::vector<Problem> checkScene(const std::filesystem::path& file, const Registry& registry,
                                std::vector<Problem>& warnings) {
  ParsedScene parsed = readScene(file, registry);
  if (!parsed.problems.empty()) return parsed.problems;
  // The assets beside the file's folder, as a run of that folder's scenes reads them.
  return checkDocument(parsed.document, assetFolderBeside(file.parent_path()), registry, warnings);
}

int checkCommand(const std::vector<std::string>& files, const Registry& registry,
                 std::ostream& out) {
  std::size_t count = 0;
  std::size_t warned = 0;
  for (const std::string& file : files) {
    std::vector<Problem> warnings;
    for (const Problem& p : checkScene(file, registry, warnings)) {
      out << p.text() << "\n";
      ++count;
    }
    // Warnings do not fail the check: the scene plays as the game will play it.
    for (Problem w : warnings) {
      w.message = "warning: " + w.message;
      out << w.text() << "\n";
      ++warned;
    }
  }
  if (count > 0) out << count << (count == 1 ? " problem\n" : " problems\n");
  if (warned > 0) out << warned << (warned == 1 ? " warning\n" : " warnings\n");
  return count == 0 ? 0 : 1;
}

}  // namespace rodovia
