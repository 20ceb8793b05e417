#include <filesystem>
#include <ostream>

#include "app/Commands.h"
#include "app/PersistCheck.h"
#include "app/RunServices.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/SceneLoader.h"

namespace rodovia {

// A file that reads cleanly is also created in a scratch scene, without running any component,
// so that links are checked by the same code that loads the game. What works but is likely not
// what the designer meant goes to `warnings`.
std::vector<Problem> checkScene(const std::filesystem::path& file, const Registry& registry,
                                std::vector<Problem>& warnings) {
  ParsedScene parsed = readScene(file, registry);
  if (!parsed.problems.empty()) return parsed.problems;
  warnings = persistWarnings(parsed.document);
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
