/*
 * Takes the first of two environment variables that holds an absolute path and appends the game's
 * own folder; the path is only put together, so the folder may not exist yet.
 */
#include "platform/DataFolder.h"

#include <cstdlib>

namespace rodovia {
namespace {

std::optional<std::filesystem::path> absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value != '/') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::optional<std::filesystem::path> userDataFolder() {
  if (auto data = absoluteVariable("XDG_DATA_HOME")) return *data / "rodovia";
  if (auto home = absoluteVariable("HOME")) return *home / ".local" / "share" / "rodovia";
  return std::nullopt;
}

}  // namespace rodovia
