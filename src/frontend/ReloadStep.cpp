#include "frontend/ReloadStep.h"

#include <algorithm>
#include <string>

#include "engine/Runtime.h"
#include "frontend/ReloadPose.h"

namespace rodovia::frontend {
namespace {

// The file read and checked: the document when nothing is wrong with it.
std::optional<SceneDocument> readChecked(const Runtime& runtime, const std::filesystem::path& file,
                                         const DocumentCheck& check, ReloadOutcome& out) {
  ParsedScene parsed = readScene(file, runtime.registry());
  if (!parsed.problems.empty()) {
    out.problems = std::move(parsed.problems);
    return std::nullopt;
  }
  out.problems = check(parsed.document, out.warnings);
  if (!out.problems.empty()) return std::nullopt;
  return std::move(parsed.document);
}

}  // namespace

ReloadOutcome reloadScene(Runtime& runtime, const DocumentCheck& check) {
  ReloadOutcome out;
  const auto file = runtime.catalogue().find(runtime.sceneName());
  if (!file) {
    out.problems.push_back({runtime.catalogue().folder().string(), "",
                            "no scene named \"" + runtime.sceneName() + "\" in the catalogue"});
    return out;
  }
  std::optional<SceneDocument> document = readChecked(runtime, *file, check, out);
  if (!document) return out;
  const StandingPlayer standing = whereThePlayerStands(runtime);
  // The edited file is the scene from now on, also when the game loads it again later.
  const std::string name = runtime.sceneName();
  runtime.remember(name, std::move(*document));
  const std::shared_ptr<const SceneDocument> edited = runtime.known(name).document;
  // What does not link is logged; the check has found nothing of the kind.
  runtime.replaceScene(*edited);
  putThePlayerBack(runtime, standing);
  out.replaced = true;
  return out;
}

ReloadOutcome reloadForPrefab(Runtime& runtime, const std::filesystem::path& prefab,
                              const DocumentCheck& check) {
  ReloadOutcome out;
  std::optional<SceneDocument> document = readChecked(runtime, prefab, check, out);
  if (!document) return out;
  const auto roots = std::count_if(document->objects.begin(), document->objects.end(),
                                   [](const ObjectDoc& o) { return o.parent < 0; });
  if (roots != 1) {
    out.problems.push_back(
        {document->file, "/objects",
         "a prefab is one object, this one has " + std::to_string(roots) + " at its root"});
    return out;
  }
  if (runtime.prefabsMade().contains(prefab.stem().string())) {
    ReloadOutcome scene = reloadScene(runtime, check);
    scene.warnings.insert(scene.warnings.begin(), out.warnings.begin(), out.warnings.end());
    return scene;
  }
  return out;
}

}  // namespace rodovia::frontend
