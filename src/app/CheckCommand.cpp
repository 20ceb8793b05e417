#include <filesystem>
#include <ostream>

#include "app/Commands.h"
#include "app/RunServices.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/SceneLoader.h"

namespace rodovia {

// A file that reads cleanly is also created in a scratch scene, without running any component,
// so that links are checked by the same code that loads the game.
std::vector<Problem> checkScene(const std::filesystem::path& file, const Registry& registry) {
  ParsedScene parsed = readScene(file, registry);
  if (!parsed.problems.empty()) return parsed.problems;
  GameLog quiet;
  Scene scratch(quiet);
  // Material pictures are read as a run reads them, from the assets beside the file's folder.
  return instantiate(
             parsed.document, scratch, registry,
             {assetPictures(assetFolderBeside(std::filesystem::path(file).parent_path())), nullptr})
      .problems;
}

int checkCommand(const std::vector<std::string>& files, const Registry& registry,
                 std::ostream& out) {
  std::size_t count = 0;
  for (const std::string& file : files) {
    for (const Problem& p : checkScene(file, registry)) {
      out << p.text() << "\n";
      ++count;
    }
  }
  if (count == 0) return 0;
  out << count << (count == 1 ? " problem\n" : " problems\n");
  return 1;
}

}  // namespace rodovia
