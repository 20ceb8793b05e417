#pragma once
// The file picker: a dialog in which the player chooses files or folders on the device, and the
// two file operations that go with it. The configuration (filters, excluded extensions, quick
// links) applies to the picker as a whole and stays until it is set again. Every dialog handed
// to showLoadDialog answers exactly once: one it opens answers later, between frames, through
// its success callback with at least one path or through its cancel callback; one it refuses
// answers at once through its cancel callback, so that whoever opened it can tidy up (the music
// player's canvas). An answer whose owner was destroyed meanwhile is not delivered.
//
// Everything the picker hands back is a path the player chose, and so untrusted.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/FileCopy.h"
#include "host/Texture.h"

namespace rodovia {

class Component;

// The prefab (assets/prefabs/) that the picker draws its dialog on.
inline constexpr const char* kFilePickerCanvas = "FilePickerCanvas";

// A named filter of the dialog: the files whose extension is one of `extensions` (".mp3").
struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

enum class PickMode { Files, Folders, FilesAndFolders };

struct LoadDialog {
  std::function<void(const std::vector<std::string>& paths)> onSuccess;
  std::function<void()> onCancel;
  PickMode pickMode = PickMode::Files;
  bool allowMultiSelection = false;
  std::optional<std::string> initialPath;      // where the dialog opens; the picker's own choice
  std::optional<std::string> initialFilename;  // a name filled in beforehand
  std::string title;
  std::string loadButtonText;
};

class FilePicker {
 public:
  virtual ~FilePicker() = default;

  // The filters the dialog offers: an all-files filter first when `showAllFilesFilter`, then
  // `filters` in order.
  virtual void setFilters(bool showAllFilesFilter, std::vector<FileFilter> filters) = 0;
  // Preselects the filter that holds `extension`; false (and the picker's own choice) when none
  // does.
  virtual bool setDefaultFilter(std::string_view extension) = 0;
  // Files with these extensions are never listed.
  virtual void setExcludedExtensions(std::vector<std::string> extensions) = 0;
  // A shortcut to a folder, shown as `name` with `icon`. Added only when `path` names an
  // existing folder (a relative path is taken from the player's home folder); false otherwise.
  // A folder has one link: adding it again gives that link the new name and icon.
  virtual bool addQuickLink(std::string_view name, std::string_view path,
                            std::shared_ptr<Texture> icon) = 0;
  // Opens a dialog whose callbacks belong to `owner`. When one is open already, it keeps its
  // callbacks and this one is refused: its cancel callback runs before the call returns false.
  // A dialog whose owner was destroyed counts as closed.
  virtual bool showLoadDialog(const Component& owner, LoadDialog dialog) = 0;

  // Whether `path` names a regular file; a folder does not count.
  virtual bool fileExists(std::string_view path) const = 0;
  // Starts copying the file at `source` over `destination`, which must lie inside the game's
  // cache folder, on a thread of the picker's: the game's frame never waits on the disk. A file
  // of more than `maxBytes` is refused (CopyResult::TooLarge) before a byte is written. Readers
  // of `destination` see the earlier file or the whole new one, never a part; whatever fails,
  // nothing of the new copy is left behind.
  virtual std::unique_ptr<FileCopy> copyFile(std::string_view source, std::string_view destination,
                                             std::uint64_t maxBytes) = 0;
};

}  // namespace rodovia
