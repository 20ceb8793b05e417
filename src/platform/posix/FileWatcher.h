#pragma once
// Tells which files of a set changed on disk, from inotify. The folder of each file is watched
// rather than the file: editors save by writing a new file and renaming it over the old one,
// which would leave a watch on the file itself behind on the old, unlinked copy. The events of
// one file (an editor's write, rename and touch-ups) become one change once the file has been
// quiet for a while, and the change says what the file is then: there, or gone. Nothing blocks:
// a frame calls poll(), which reads what has come and returns at once.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rodovia {

class FileWatcher {
 public:
  using Clock = std::chrono::steady_clock;

  struct Change {
    std::filesystem::path file;  // as given to watch()
    bool deleted = false;        // the file is not there once its events have gone quiet
  };

  // `quiet`: how long a file's events must have stopped before they count as one change.
  explicit FileWatcher(Clock::duration quiet = std::chrono::milliseconds(100));
  ~FileWatcher();
  FileWatcher(const FileWatcher&) = delete;
  FileWatcher& operator=(const FileWatcher&) = delete;

  // Starts watching `file`, which need not exist; its folder must. Returns why it cannot be
  // watched, or an empty text.
  std::string watch(const std::filesystem::path& file);
  // Stops watching `file`; a change of it still pending is dropped.
  void unwatch(const std::filesystem::path& file);
  bool watching(const std::filesystem::path& file) const;

  // Reads every event that has come, without blocking, and returns the watched files whose
  // events have been quiet for `quiet` at `now`, each once, in the order of their paths.
  // Events read now count from `now`.
  std::vector<Change> poll(Clock::time_point now = Clock::now());
  // Whether any change is read but not yet returned (its file is not quiet yet).
  bool pending() const { return !pending_.empty(); }
  // Waits at most `limit` for inotify to have something to read; for callers with nothing
  // else to do meanwhile. True when there is something.
  bool waitForEvents(Clock::duration limit) const;

 private:
  struct Folder {
    std::filesystem::path path;
    int descriptor = -1;  // -1 while the folder is gone: watched again when it comes back
    std::map<std::string, std::filesystem::path> files;  // by name in the folder
  };

  void readEvents(Clock::time_point now);
  void rewatchLostFolders(Clock::time_point now);
  void touchAll(Folder& folder, Clock::time_point now);
  Folder* folderOf(int descriptor);

  Clock::duration quiet_;
  int fd_ = -1;
  std::map<std::filesystem::path, Folder> folders_;             // by folder path
  std::map<std::filesystem::path, Clock::time_point> pending_;  // file -> its last event
};

}  // namespace rodovia
