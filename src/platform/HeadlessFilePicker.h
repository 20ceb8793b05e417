#pragma once
// The file picker of headless runs: it records the configuration and the open dialog, and the
// scenario's `pick` and `cancel` actions answer the dialog through FilePickerControl. Its file
// operations are the real ones, and its copies land only inside the cache folder it was given.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/FilePickerControl.h"
#include "host/FilePicker.h"
#include "host/SceneObject.h"
#include "platform/FileCopier.h"

namespace rodovia {

class HeadlessFilePicker final : public FilePicker, public FilePickerControl {
 public:
  // `cacheFolder`: the only folder copies may write to. `home`: where relative quick links are
  // looked up.
  HeadlessFilePicker(std::filesystem::path cacheFolder, std::filesystem::path home);

  struct QuickLink {
    std::string name;
    std::filesystem::path folder;
    std::shared_ptr<Texture> icon;
  };
  // What the game has configured, as the dialog would show it.
  struct Settings {
    bool showAllFilesFilter = false;
    std::vector<FileFilter> filters;
    std::optional<std::size_t> defaultFilter;  // index into filters
    std::vector<std::string> excludedExtensions;
    std::vector<QuickLink> quickLinks;
  };
  const Settings& settings() const { return settings_; }
  // The dialog open now, or nullptr.
  const LoadDialog* openDialog() const { return open_ ? &open_->dialog : nullptr; }

  // FilePicker
  void setFilters(bool showAllFilesFilter, std::vector<FileFilter> filters) override;
  bool setDefaultFilter(std::string_view extension) override;
  void setExcludedExtensions(std::vector<std::string> extensions) override;
  bool addQuickLink(std::string_view name, std::string_view path,
                    std::shared_ptr<Texture> icon) override;
  bool showLoadDialog(const Component& owner, LoadDialog dialog) override;
  bool fileExists(std::string_view path) const override;
  std::unique_ptr<FileCopy> copyFile(std::string_view source, std::string_view destination,
                                     std::uint64_t maxBytes) override;

  // FilePickerControl
  Answer pick(std::vector<std::string> paths) override;
  Answer cancel() override;

 private:
  struct Open {
    LoadDialog dialog;
    SceneObject owner;
    std::string component;
  };

  std::filesystem::path cacheFolder_;
  std::filesystem::path home_;
  Settings settings_;
  std::optional<Open> open_;
  FileCopier copier_;  // last: its thread stops before the rest goes
};

}  // namespace rodovia
