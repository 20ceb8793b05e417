#pragma once
// `rodovia play --watch`: the file of the scene being played and the prefabs of the run are
// watched (FileWatcher), and once a changed file has been quiet its change is taken between
// frames (ReloadStep.h): a sound scene replaces the one being played, a scene or prefab with
// problems leaves the game as it was and the problems show in an overlay at the bottom of the
// window, each as file, JSON pointer and message, until the file is sound again. A deleted file
// is told there too and changes nothing; its coming back is a change like any other. Each line
// of the overlay is also logged once, as an error line, when it appears.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/ReloadStep.h"
#include "platform/posix/FileWatcher.h"
#include "ui/Overlay.h"

namespace rodovia::frontend {

class SceneReload final : public ui::Overlay {
 public:
  // Watches the runtime's scene now and its prefabs; what cannot be watched is logged.
  SceneReload(Runtime& runtime, DocumentCheck check,
              FileWatcher::Clock::duration quiet = std::chrono::milliseconds(100));

  // Follows the scene being played, and takes the changes that have gone quiet.
  void step(Runtime& runtime) override;
  void draw(int width, int height) override;

  // What the overlay shows now, line by line; empty when nothing is wrong.
  std::vector<std::string> lines() const;

 private:
  void follow(Runtime& runtime);
  // Shows `lines` for `file` (none: the file is fine) and logs those not shown for it already.
  void tell(Runtime& runtime, const std::filesystem::path& file, std::vector<std::string> lines);
  void tellOutcome(Runtime& runtime, const std::filesystem::path& file,
                   const ReloadOutcome& outcome);

  DocumentCheck check_;
  FileWatcher watcher_;
  std::string sceneName_;
  std::filesystem::path sceneFile_;
  std::vector<std::filesystem::path> prefabs_;
  std::map<std::filesystem::path, std::vector<std::string>> shown_;  // by file, in file order
};

}  // namespace rodovia::frontend
