#pragma once
// Where the game keeps its files on this machine, by the base directory convention: what
// outlives a run (the data folder) and copies it can always make again (the cache folder).
// Each is nullopt when neither its variable nor HOME gives an absolute folder; a relative
// variable is ignored, as the convention says.

#include <filesystem>
#include <optional>

namespace rodovia {

// "$XDG_DATA_HOME/rodovia", or "$HOME/.local/share/rodovia".
std::optional<std::filesystem::path> userDataFolder();
// "$XDG_CACHE_HOME/rodovia", or "$HOME/.cache/rodovia".
std::optional<std::filesystem::path> userCacheFolder();

}  // namespace rodovia
