#include "platform/CacheFolder.h"

#include <cstdlib>
#include <system_error>

namespace rodovia {
namespace {

std::optional<std::filesystem::path> absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value != '/') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::optional<std::filesystem::path> userCacheFolder() {
  if (auto cache = absoluteVariable("XDG_CACHE_HOME")) return *cache / "rodovia";
  if (auto home = absoluteVariable("HOME")) return *home / ".cache" / "rodovia";
  return std::nullopt;
}

CacheFolderResult prepareCacheFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec).lexically_normal();
  if (ec) return {{}, folder.string() + ": " + ec.message()};
  // "a/b/" normalises to "a/b/" with an empty last name; the game joins "/music.mp3" itself.
  if (!absolute.has_filename()) absolute = absolute.parent_path();
  if (fs::create_directories(absolute, ec)) {
    // Reached just when the folder was newly made; one that already existed keeps its permissions.
    fs::permissions(absolute, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) return {{}, absolute.string() + ": " + ec.message()};
  } else if (ec) {
    return {{}, absolute.string() + ": " + ec.message()};
  }
  // Follows links, so a link to a folder is accepted.
  if (!fs::is_directory(absolute, ec))
    return {{}, absolute.string() + ": " + (ec ? ec.message() : "not a folder")};
  return {absolute, {}};
}

}  // namespace rodovia
