#pragma once
// Where the game keeps what outlives a run on this machine.

#include <filesystem>
#include <optional>

namespace rodovia {

// "$XDG_DATA_HOME/rodovia", or "$HOME/.local/share/rodovia" when XDG_DATA_HOME is unset, empty
// or relative (the base directory convention ignores a relative one). Nullopt when neither
// variable gives an absolute folder.
std::optional<std::filesystem::path> userDataFolder();

}  // namespace rodovia
