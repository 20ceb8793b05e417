#pragma once
// Files the player writes for tests and tools (the clickable rectangles, a recorded session):
// written beside and moved into place, so that a reader never sees half a file.

#include <filesystem>
#include <string>

namespace rodovia::frontend {

// Empty when written; otherwise what went wrong, naming the file.
std::string writeWholeFile(const std::filesystem::path& file, const std::string& text);

}  // namespace rodovia::frontend
