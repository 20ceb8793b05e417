#include "platform/posix/FileWatcher.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace rodovia {
namespace {

// What counts as the file changing: written and closed, renamed in or out, made or removed,
// and each write on its way (so a long save stays one burst). The folder going away or being
// renamed ends its watch; it is watched again when it comes back.
constexpr std::uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE |
                                        IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                        IN_MOVE_SELF | IN_ONLYDIR;

// The browser has no inotify: there the watcher opens none and says it cannot watch.
#ifdef __EMSCRIPTEN__
int openEvents() {
  errno = ENOSYS;
  return -1;
}
int addWatch(int, const char*, std::uint32_t) {
  errno = ENOSYS;
  return -1;
}
int removeWatch(int, int) {
  return 0;
}
#else
int openEvents() {
  return inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}
int addWatch(int fd, const char* path, std::uint32_t events) {
  return inotify_add_watch(fd, path, events);
}
int removeWatch(int fd, int watch) {
  return inotify_rm_watch(fd, watch);
}
#endif

std::filesystem::path normalFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::weakly_canonical(folder, ec);
  if (ec) path = std::filesystem::absolute(folder, ec).lexically_normal();
  return path;
}

}  // namespace

FileWatcher::FileWatcher(Clock::duration quiet) : quiet_(quiet), fd_(openEvents()) {}

FileWatcher::~FileWatcher() {
  if (fd_ >= 0) ::close(fd_);
}

std::string FileWatcher::watch(const std::filesystem::path& file) {
  if (fd_ < 0) return "cannot watch files: inotify is not available here";
  if (!file.has_filename()) return file.string() + " names a folder, not a file";
  const std::filesystem::path folderPath =
      normalFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
  auto [it, added] = folders_.try_emplace(folderPath);
  Folder& folder = it->second;
  if (added) {
    folder.path = folderPath;
    folder.descriptor = addWatch(fd_, folderPath.c_str(), kFolderEvents);
    if (folder.descriptor < 0) {
      const std::string why = std::strerror(errno);
      folders_.erase(it);
      return "cannot watch " + folderPath.string() + ": " + why;
    }
  }
  folder.files[file.filename().string()] = file;
  return {};
}

void FileWatcher::unwatch(const std::filesystem::path& file) {
  pending_.erase(file);
  for (auto it = folders_.begin(); it != folders_.end(); ++it) {
    Folder& folder = it->second;
    const auto named = folder.files.find(file.filename().string());
    if (named == folder.files.end() || named->second != file) continue;
    folder.files.erase(named);
    if (folder.files.empty()) {
      if (folder.descriptor >= 0) removeWatch(fd_, folder.descriptor);
      folders_.erase(it);
    }
    return;
  }
}

bool FileWatcher::watching(const std::filesystem::path& file) const {
  for (const auto& [path, folder] : folders_) {
    const auto named = folder.files.find(file.filename().string());
    if (named != folder.files.end() && named->second == file) return true;
  }
  return false;
}

FileWatcher::Folder* FileWatcher::folderOf(int descriptor) {
  for (auto& [path, folder] : folders_)
    if (folder.descriptor == descriptor) return &folder;
  return nullptr;
}

void FileWatcher::touchAll(Folder& folder, Clock::time_point now) {
  for (const auto& [name, file] : folder.files) pending_[file] = now;
}

void FileWatcher::readEvents(Clock::time_point now) {
  if (fd_ < 0) return;
  alignas(inotify_event) std::array<char, 8192> buffer;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got <= 0) return;  // EAGAIN: all read
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      inotify_event event;
      std::memcpy(&event, buffer.data() + at, sizeof event);
      const char* name = buffer.data() + at + sizeof event;
      at += sizeof event + event.len;
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        // Events were lost: any file may have changed.
        for (auto& [path, folder] : folders_) touchAll(folder, now);
        continue;
      }
      Folder* folder = folderOf(event.wd);
      if (folder == nullptr) continue;
      if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
        // The folder went: so did its files, as far as a reader of their paths can tell.
        if ((event.mask & IN_IGNORED) == 0) removeWatch(fd_, folder->descriptor);
        folder->descriptor = -1;
        touchAll(*folder, now);
        continue;
      }
      if (event.len == 0) continue;
      const auto named = folder->files.find(name);  // the name is NUL-padded
      if (named != folder->files.end()) pending_[named->second] = now;
    }
  }
}

void FileWatcher::rewatchLostFolders(Clock::time_point now) {
  for (auto& [path, folder] : folders_) {
    if (folder.descriptor >= 0) continue;
    folder.descriptor = addWatch(fd_, path.c_str(), kFolderEvents);
    // Back again: its files may be too.
    if (folder.descriptor >= 0) touchAll(folder, now);
  }
}

std::vector<FileWatcher::Change> FileWatcher::poll(Clock::time_point now) {
  readEvents(now);
  rewatchLostFolders(now);
  std::vector<Change> quiet;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (now - it->second < quiet_) {
      ++it;
      continue;
    }
    std::error_code ec;
    const bool there = std::filesystem::exists(it->first, ec);
    quiet.push_back({it->first, !there});
    it = pending_.erase(it);
  }
  return quiet;
}

bool FileWatcher::waitForEvents(Clock::duration limit) const {
  if (fd_ < 0) return false;
  pollfd wanted{fd_, POLLIN, 0};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
  return ::poll(&wanted, 1, static_cast<int>(ms)) > 0;
}

}  // namespace rodovia
