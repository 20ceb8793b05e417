#pragma once
// The game's cache folder: where it keeps copies it can always make again (the chosen music).

#include <filesystem>
#include <string>

namespace rodovia {

// Makes `folder` (and its parents) if it is missing; the folder itself is the user's alone.
// Returns the folder as an absolute path without a trailing separator, or why it cannot be had.
struct CacheFolderResult {
  std::filesystem::path folder;  // empty on failure
  std::string error;
};
CacheFolderResult prepareCacheFolder(const std::filesystem::path& folder);

}  // namespace rodovia
