#pragma once
// The file operations behind the file picker, on the device's own file system.

#include <filesystem>
#include <string_view>

namespace rodovia {

// Whether `path` names a regular file (through symbolic links); folders, devices and pipes do
// not count, and neither does an empty path.
bool isRegularFile(std::string_view path);

// Copies the regular file at `source` over `destination`, a plain name directly inside `folder`
// (which must exist). The copy is written to a temporary file in `folder` and renamed over the
// destination, so a reader sees the earlier file or the whole new one, never a part; on any
// failure the temporary file is removed and the earlier file stays. Throws std::runtime_error
// naming the path and the cause. Nothing outside `folder` is ever written.
void replaceFileInside(const std::filesystem::path& folder, std::string_view source,
                       std::string_view destination);

}  // namespace rodovia
