#include "platform/files/DialogFilePicker.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "host/Component.h"
#include "platform/files/LocalFiles.h"

namespace rodovia {

DialogFilePicker::DialogFilePicker(std::filesystem::path cacheFolder, std::filesystem::path home)
    : cacheFolder_(std::move(cacheFolder)), home_(std::move(home)), copier_(cacheFolder_) {}

void DialogFilePicker::setFilters(bool showAllFilesFilter, std::vector<FileFilter> filters) {
  settings_.showAllFilesFilter = showAllFilesFilter;
  settings_.filters = std::move(filters);
  settings_.defaultFilter.reset();
}

bool DialogFilePicker::setDefaultFilter(std::string_view extension) {
  for (std::size_t i = 0; i < settings_.filters.size(); ++i) {
    const auto& extensions = settings_.filters[i].extensions;
    if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
      settings_.defaultFilter = i;
      return true;
    }
  }
  // No filter holds it: the dialog opens on its first filter, as if none had been asked for.
  settings_.defaultFilter.reset();
  return false;
}

void DialogFilePicker::setExcludedExtensions(std::vector<std::string> extensions) {
  settings_.excludedExtensions = std::move(extensions);
}

bool DialogFilePicker::addQuickLink(std::string_view name, std::string_view path,
                                    std::shared_ptr<Texture> icon) {
  if (path.empty()) return false;
  std::filesystem::path folder(path);
  if (folder.is_relative()) folder = home_ / folder;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  // The game sets its link at every opening of the dialog: one link a folder, however its path
  // is spelt.
  for (QuickLink& link : settings_.quickLinks) {
    if (!std::filesystem::equivalent(link.folder, folder, ec)) continue;
    link.name = std::string(name);
    link.icon = std::move(icon);
    return true;
  }
  settings_.quickLinks.push_back({std::string(name), std::move(folder), std::move(icon)});
  return true;
}

bool DialogFilePicker::showLoadDialog(const Component& owner, LoadDialog dialog) {
  // A dialog whose owner is gone (a scene load took it) closes rather than block every later one.
  if (open_ && open_->owner.alive()) {
    // Refused, and so answered now: its opener must not wait for an answer that never comes.
    if (dialog.onCancel) dialog.onCancel();
    return false;
  }
  open_ = Open{std::move(dialog), owner.object(), std::string(owner.typeName())};
  ++opened_;
  return true;
}

const LoadDialog* DialogFilePicker::liveDialog() const {
  return open_ && open_->owner.alive() ? &open_->dialog : nullptr;
}

bool DialogFilePicker::fileExists(std::string_view path) const {
  return isRegularFile(path);
}

std::unique_ptr<FileCopy> DialogFilePicker::copyFile(std::string_view source,
                                                     std::string_view destination,
                                                     std::uint64_t maxBytes) {
  return copier_.copy(source, destination, maxBytes);
}

FilePickerControl::Answer DialogFilePicker::answerPick(std::vector<std::string> paths) {
  if (!open_) return std::string("no dialog open");
  if (paths.empty()) return std::string("no path chosen");
  if (paths.size() > 1 && !open_->dialog.allowMultiSelection)
    return std::string("a dialog that takes one path only");
  Open answered = std::move(*std::exchange(open_, std::nullopt));
  auto success = std::move(answered.dialog.onSuccess);
  return UiButton::Listener{answered.owner, std::move(answered.component), "onSuccess",
                            [success = std::move(success), paths = std::move(paths)] {
                              if (success) success(paths);
                            }};
}

FilePickerControl::Answer DialogFilePicker::answerCancel() {
  if (!open_) return std::string("no dialog open");
  Open answered = std::move(*std::exchange(open_, std::nullopt));
  auto cancelled = std::move(answered.dialog.onCancel);
  return UiButton::Listener{answered.owner, std::move(answered.component), "onCancel",
                            [cancelled = std::move(cancelled)] {
                              if (cancelled) cancelled();
                            }};
}

}  // namespace rodovia
