#include "platform/posix/UserFolders.h"

#include <cstdlib>

namespace rodovia {
namespace {

std::optional<std::filesystem::path> absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<std::filesystem::path> userFolder(const char* variable, const char* underHome) {
  if (auto base = absoluteVariable(variable)) return *base / "rodovia";
  if (auto home = absoluteVariable("HOME")) return *home / underHome / "rodovia";
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> userDataFolder() {
  return userFolder("XDG_DATA_HOME", ".local/share");
}

std::optional<std::filesystem::path> userCacheFolder() {
  return userFolder("XDG_CACHE_HOME", ".cache");
}

}  // namespace rodovia
