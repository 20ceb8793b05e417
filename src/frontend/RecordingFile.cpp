#include "frontend/RecordingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rodovia::frontend {

std::variant<std::unique_ptr<RecordingFile>, std::string> RecordingFile::open(
    const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot record the session to " + path.string() + ": " + std::strerror(errno);
  return std::unique_ptr<RecordingFile>(new RecordingFile(fd, path));
}

RecordingFile::~RecordingFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool RecordingFile::writeAt(std::string_view text, long long offset) {
  if (!problem_.empty()) return false;
  while (!text.empty()) {
    const ssize_t n = ::pwrite(fd_, text.data(), text.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      problem_ = "cannot write the recording " + path_.string() + ": " +
                 (n < 0 ? std::strerror(errno) : "nothing written") +
                 "; it holds the session up to there";
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

void RecordingFile::append(std::string_view text) {
  if (!writeAt(text, final_)) return;
  final_ += static_cast<long long>(text.size());
  // What was left of a longer tail is no longer the file's.
  if (end_ > final_ && ::ftruncate(fd_, static_cast<off_t>(final_)) != 0) {
    problem_ = "cannot write the recording " + path_.string() + ": " + std::strerror(errno);
    return;
  }
  end_ = final_;
}

void RecordingFile::setTail(std::string_view text) {
  if (!writeAt(text, final_)) return;
  const long long end = final_ + static_cast<long long>(text.size());
  if (end < end_ && ::ftruncate(fd_, static_cast<off_t>(end)) != 0) {
    problem_ = "cannot write the recording " + path_.string() + ": " + std::strerror(errno);
    return;
  }
  end_ = end;
}

}  // namespace rodovia::frontend
