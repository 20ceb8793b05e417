#include "platform/files/CacheFolder.h"

#include <system_error>

namespace rodovia {
CacheFolderResult prepareCacheFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec).lexically_normal();
  if (ec) return {{}, folder.string() + ": " + ec.message()};
  // "a/b/" normalises to "a/b/" with an empty last name; the game joins "/music.mp3" itself.
  if (!absolute.has_filename()) absolute = absolute.parent_path();
  if (fs::create_directories(absolute, ec)) {
    fs::permissions(absolute, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) return {{}, absolute.string() + ": " + ec.message()};
  } else if (ec) {
    return {{}, absolute.string() + ": " + ec.message()};
  }
  if (!fs::is_directory(absolute, ec))
    return {{}, absolute.string() + ": " + (ec ? ec.message() : "not a folder")};
  return {absolute, {}};
}

}  // namespace rodovia
