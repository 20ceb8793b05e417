#pragma once
// A scratch folder of scene files for one test, removed with the object. Its name carries the
// test's name and the process id, so tests running side by side never share one.

#include <filesystem>
#include <string>
#include <string_view>

namespace rodovia::test {

class SceneFolder {
 public:
  // `label` tells apart two folders of the same test.
  explicit SceneFolder(std::string_view label = {});
  ~SceneFolder();
  SceneFolder(const SceneFolder&) = delete;
  SceneFolder& operator=(const SceneFolder&) = delete;

  // Writes `<name>.json` and returns its path.
  std::filesystem::path write(std::string_view name, std::string_view text) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace rodovia::test
