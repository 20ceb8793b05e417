#pragma once
// The file operations behind the file picker, on the device's own file system.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace rodovia {

// Whether `path` names a regular file (through symbolic links); folders, devices and pipes do
// not count, and neither does an empty path.
bool isRegularFile(std::string_view path);

// What a copy may take: at most `maxBytes` of the file, and it ends at its next piece once
// `stop` (when given) is true.
struct CopyBounds {
  std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max();
  const std::atomic<bool>* stop = nullptr;
};

// A file longer than the copy may take, found before a byte is written (or, for a file that
// grows meanwhile, as soon as the copy passes the bound).
class FileTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Copies the regular file at `source` over `destination`, a plain name directly inside `folder`
// (which must exist). The copy is written to a temporary file in `folder` and renamed over the
// destination, so a reader sees the earlier file or the whole new one, never a part; on any
// failure (a stop included) the temporary file is removed and the earlier file stays. Throws
// FileTooLarge past the bound and std::runtime_error for anything else, naming the path and
// the cause. Nothing outside `folder` is ever written.
void replaceFileInside(const std::filesystem::path& folder, std::string_view source,
                       std::string_view destination, const CopyBounds& bounds = {});

}  // namespace rodovia
