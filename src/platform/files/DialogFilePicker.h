#pragma once
// The file picker whose dialog a front end shows and answers: it keeps the game's configuration
// (filters, excluded extensions, quick links) and the one dialog open now, answers a dialog it
// refuses at once with its cancel, and hands a front end's answer back as the dialog's callback
// for the runtime to deliver. Its file operations are the real ones, and its copies land only
// inside the cache folder it was given. The window's dialog answers it as the player chooses;
// HeadlessFilePicker lets a scenario's `pick` and `cancel` do so.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/FilePickerControl.h"
#include "host/FilePicker.h"
#include "host/SceneObject.h"
#include "platform/files/FileCopier.h"

namespace rodovia {

class DialogFilePicker : public FilePicker {
 public:
  // `cacheFolder`: the only folder copies may write to. `home`: the player's home folder, where
  // relative quick links are looked up; empty when there is none.
  DialogFilePicker(std::filesystem::path cacheFolder, std::filesystem::path home);

  struct QuickLink {
    std::string name;
    std::filesystem::path folder;
    std::shared_ptr<Texture> icon;
  };
  // What the game has configured, as the dialog shows it.
  struct Settings {
    bool showAllFilesFilter = false;
    std::vector<FileFilter> filters;
    std::optional<std::size_t> defaultFilter;  // index into filters
    std::vector<std::string> excludedExtensions;
    std::vector<QuickLink> quickLinks;
  };
  const Settings& settings() const { return settings_; }
  const std::filesystem::path& home() const { return home_; }
  // The dialog open now, or nullptr.
  const LoadDialog* openDialog() const { return open_ ? &open_->dialog : nullptr; }
  // The same, but nullptr too once its owner is gone: a dialog the player can still answer.
  const LoadDialog* liveDialog() const;
  // How many dialogs have opened so far: a front end tells a new dialog by it.
  std::uint64_t dialogsOpened() const { return opened_; }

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

  // Closes the open dialog with `paths` chosen and returns its success callback, bound to them,
  // for the runtime to deliver (contained, named after the dialog's owner); or what was wrong
  // when no dialog is open or it does not take these paths, and the dialog stays open then.
  FilePickerControl::Answer answerPick(std::vector<std::string> paths);
  // The same for the cancel callback.
  FilePickerControl::Answer answerCancel();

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
  std::uint64_t opened_ = 0;
  FileCopier copier_;  // last: its thread stops before the rest goes
};

}  // namespace rodovia
