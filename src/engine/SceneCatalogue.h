#pragma once
// The scenes a run can load: the `*.json` files of one folder, by name ("City" is City.json).
// A scene is only ever reached by a name from this list; no caller turns a name into a path.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rodovia {

class SceneCatalogue {
 public:
  SceneCatalogue() = default;
  explicit SceneCatalogue(const std::filesystem::path& folder);

  std::optional<std::filesystem::path> find(std::string_view name) const;
  std::vector<std::string> names() const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::filesystem::path, std::less<>> scenes_;
};

}  // namespace rodovia
