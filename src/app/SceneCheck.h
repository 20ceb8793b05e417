#pragma once
// `rodovia check`'s rules for one scene, for whatever else reads scene files as a designer
// edits them: the window's reload takes a changed scene only when they find no problem.

#include <filesystem>
#include <vector>

#include "engine/SceneDocument.h"

namespace rodovia {

class Registry;

// The problems of a document that was read without any: what does not link once its objects
// are created in a scratch scene (no component runs), each ending with where it is in the scene,
// "(at Object:Component.field)"; material pictures are read from the folder `assets`. What works
// but is likely not what the designer meant goes to `warnings`.
std::vector<Problem> checkDocument(const SceneDocument& document,
                                   const std::filesystem::path& assets, const Registry& registry,
                                   std::vector<Problem>& warnings);
// Reads the file, then checks what was read as above, with the assets beside the file's folder.
std::vector<Problem> checkScene(const std::filesystem::path& file, const Registry& registry,
                                std::vector<Problem>& warnings);

}  // namespace rodovia
