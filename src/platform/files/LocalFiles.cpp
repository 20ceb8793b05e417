#include "platform/files/LocalFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace rodovia {
namespace {

[[noreturn]] void fail(std::string_view path, std::string_view what, int error) {
  throw std::runtime_error(std::string(path) + ": " + std::string(what) + ": " +
                           std::strerror(error));
}

// One open file descriptor, closed with the object.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, for the caller to see the error that a write-back may report.
  int close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

// A temporary file that is removed unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  void renameTo(const std::string& destination) {
    if (::rename(path_.c_str(), destination.c_str()) != 0)
      fail(destination, "cannot replace it", errno);
    path_.clear();
  }

 private:
  std::string path_;
};

void writeAll(int fd, const char* data, std::size_t size, std::string_view path) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path, "cannot write", errno);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// "a/b/" and "a/b" name the same folder.
std::filesystem::path folderName(const std::filesystem::path& folder) {
  std::filesystem::path normal = folder.lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

// The pieces a copy goes in, between which it looks at its bound and its stop.
constexpr std::size_t kPiece = std::size_t{8} << 20;

[[noreturn]] void tooLarge(std::string_view source, std::uint64_t bytes, std::uint64_t most) {
  throw FileTooLarge(std::string(source) + ": the file has " + std::to_string(bytes) +
                     " bytes; at most " + std::to_string(most) + " are copied");
}

// Copies in the kernel where the file systems allow it, and through a buffer where they do not;
// both move the two file offsets, so the buffer goes on from wherever the kernel stopped. A
// piece may take one byte past the bound, which tells a file that grew past it.
void copyContents(int in, int out, std::string_view source, std::string_view destination,
                  const CopyBounds& bounds) {
  std::uint64_t copied = 0;
  auto nextPiece = [&] {
    if (bounds.stop != nullptr && bounds.stop->load(std::memory_order_acquire))
      throw std::runtime_error(std::string(source) + ": the copy was stopped");
    if (copied > bounds.maxBytes) tooLarge(source, copied, bounds.maxBytes);
    const std::uint64_t room = bounds.maxBytes - copied;
    return room >= kPiece ? kPiece : static_cast<std::size_t>(room) + 1;
  };
#ifdef __linux__  // elsewhere (the browser build) the plain copy below does it all
  while (true) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, nextPiece(), 0);
    if (n == 0) return;
    if (n > 0) copied += static_cast<std::uint64_t>(n);
    if (n > 0 || errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
      fail(destination, "cannot write", errno);
    break;
  }
#endif
  std::vector<char> buffer(1 << 18);
  while (true) {
    const ssize_t n = ::read(in, buffer.data(), std::min(buffer.size(), nextPiece()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(source, "cannot read", errno);
    if (n == 0) return;
    writeAll(out, buffer.data(), static_cast<std::size_t>(n), destination);
    copied += static_cast<std::uint64_t>(n);
  }
}

bool isPlainName(const std::filesystem::path& name) {
  const std::string text = name.string();
  return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos;
}

}  // namespace

bool isRegularFile(std::string_view path) {
  if (path.empty()) return false;
  struct stat info {};
  return ::stat(std::string(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void replaceFileInside(const std::filesystem::path& folder, std::string_view source,
                       std::string_view destination, const CopyBounds& bounds) {
  const std::filesystem::path target(destination);
  if (folderName(target.parent_path()) != folderName(folder) || !isPlainName(target.filename()))
    throw std::runtime_error(std::string(destination) + ": not a file of the cache folder " +
                             folder.string());

  // Not blocking on open: a pipe or a device would otherwise stall the frame before the check.
  Descriptor in(::open(std::string(source).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in.get() < 0) fail(source, "cannot open", errno);
  struct stat info {};
  if (::fstat(in.get(), &info) != 0) fail(source, "cannot read", errno);
  if (!S_ISREG(info.st_mode)) throw std::runtime_error(std::string(source) + ": not a file");
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > bounds.maxBytes) tooLarge(source, size, bounds.maxBytes);

  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  Descriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
  if (out.get() < 0) fail(pattern, "cannot create", errno);
  TemporaryFile temporary(pattern);

  copyContents(in.get(), out.get(), source, pattern, bounds);
  // No fsync: the copy only has to be whole for this run's readers, which rename guarantees;
  // after a crash the cache is simply made again.
  if (out.close() != 0) fail(pattern, "cannot write", errno);
  temporary.renameTo(target.string());
}

}  // namespace rodovia
