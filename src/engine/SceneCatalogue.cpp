/*
 * Lists a folder's `.json` files once, at construction, and answers lookups from that map, so
 * files added later are not found.
 */
#include "engine/SceneCatalogue.h"

namespace rodovia {

SceneCatalogue::SceneCatalogue(const std::filesystem::path& folder) : folder_(folder) {
  // Given an error code, a folder that cannot be opened yields no entries instead of throwing.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
    scenes_.emplace(entry.path().stem().string(), entry.path());
  }
}

std::optional<std::filesystem::path> SceneCatalogue::find(std::string_view name) const {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> SceneCatalogue::names() const {
  std::vector<std::string> out;
  for (const auto& [name, path] : scenes_) out.push_back(name);
  return out;
}

}  // namespace rodovia
