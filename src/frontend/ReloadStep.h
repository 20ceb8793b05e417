#pragma once
// The window's reload of a scene file changed on disk, between frames: the file is read and
// checked with `rodovia check`'s rules; with a problem nothing changes, and the problems say why;
// sound, it replaces the scene as a scene load would (what persists persists, the preference
// store and the rest of the run's services stay) and the player is put back where they stood
// (ReloadPose.h). A changed prefab is checked the same way, and it being one object at its root
// as making objects from it asks; the scene is replaced only when objects of it were made from
// that prefab, since the next object made from it reads the file anew anyway.

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/SceneDocument.h"

namespace rodovia {
class Runtime;
}

namespace rodovia::frontend {

// `rodovia check`'s rules for a document read without problems, which live with the command:
// the problems, and the warnings (which do not stop a reload) in `warnings`.
using DocumentCheck =
    std::function<std::vector<Problem>(const SceneDocument&, std::vector<Problem>& warnings)>;

struct ReloadOutcome {
  bool replaced = false;          // the scene was replaced
  std::vector<Problem> problems;  // why the file was not taken; empty when it was
  std::vector<Problem> warnings;
};

// Reads the file of the runtime's scene now, checks it and, with no problem, replaces the scene.
ReloadOutcome reloadScene(Runtime& runtime, const DocumentCheck& check);
// Reads and checks a changed prefab; with no problem, reloads the scene when objects of it were
// made from the prefab.
ReloadOutcome reloadForPrefab(Runtime& runtime, const std::filesystem::path& prefab,
                              const DocumentCheck& check);

}  // namespace rodovia::frontend
