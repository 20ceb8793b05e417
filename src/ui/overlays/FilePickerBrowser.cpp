#include "ui/overlays/FilePickerBrowser.h"

#include <system_error>

#include "platform/files/LocalFiles.h"

namespace rodovia::ui {
namespace {

bool isFolder(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

void FilePickerBrowser::start(const LoadDialog& dialog, const DialogFilePicker::Settings& settings,
                              const std::filesystem::path& home) {
  mode_ = dialog.pickMode;
  multiple_ = dialog.allowMultiSelection;
  home_ = home;
  places_ = pickerPlaces(settings, home);
  filters_ = filterChoices(settings);
  filter_ = defaultFilterChoice(settings);
  excluded_ = settings.excludedExtensions;
  message_.clear();
  listing_ = {};
  std::filesystem::path first = "/";
  if (!home.empty()) first = home;
  if (dialog.initialPath && !dialog.initialPath->empty() && isFolder(*dialog.initialPath))
    first = *dialog.initialPath;
  open(first);
}

bool FilePickerBrowser::selected(std::size_t entry) const {
  return entry < selected_.size() && selected_[entry];
}

std::filesystem::path FilePickerBrowser::resolve(const std::string& text) const {
  if (text == "~" && !home_.empty()) return home_;
  if (text.rfind("~/", 0) == 0 && !home_.empty()) return home_ / text.substr(2);
  const std::filesystem::path typed(text);
  if (typed.is_absolute() || listing_.folder.empty()) return typed.lexically_normal();
  return (listing_.folder / typed).lexically_normal();
}

void FilePickerBrowser::open(const std::filesystem::path& folder) {
  std::filesystem::path shown = resolve(folder.string());
  // "/music/" and "/music" are one folder; the root stays "/".
  if (!shown.has_filename() && shown.has_relative_path()) shown = shown.parent_path();
  ListingRules rules;
  rules.extensions =
      filter_ < filters_.size() ? filters_[filter_].extensions : std::vector<std::string>{};
  rules.excluded = excluded_;
  rules.mode = mode_;
  listing_ = listFolder(shown, rules);
  selected_.assign(listing_.entries.size(), false);
}

void FilePickerBrowser::up() {
  const std::filesystem::path parent = listing_.folder.parent_path();
  if (!parent.empty()) open(parent);
}

void FilePickerBrowser::setFilter(std::size_t choice) {
  if (choice >= filters_.size() || choice == filter_) return;
  filter_ = choice;
  refresh();
}

void FilePickerBrowser::refresh() {
  message_.clear();
  open(listing_.folder);
}

bool FilePickerBrowser::takes(const PickerEntry& entry) const {
  switch (mode_) {
    case PickMode::Files:
      return !entry.folder;
    case PickMode::Folders:
      return entry.folder;
    case PickMode::FilesAndFolders:
      return true;
  }
  return false;
}

void FilePickerBrowser::click(std::size_t entry, bool add) {
  if (entry >= listing_.entries.size()) return;
  message_.clear();
  if (!takes(listing_.entries[entry])) return;
  if (add && multiple_) {
    selected_[entry] = !selected_[entry];
    return;
  }
  selected_.assign(listing_.entries.size(), false);
  selected_[entry] = true;
}

std::optional<std::vector<std::string>> FilePickerBrowser::activate(std::size_t entry) {
  if (entry >= listing_.entries.size()) return std::nullopt;
  const PickerEntry chosen = listing_.entries[entry];
  message_.clear();
  if (chosen.folder) {
    open(chosen.path);
    return std::nullopt;
  }
  if (!takes(chosen)) return std::nullopt;
  return std::vector<std::string>{chosen.path.string()};
}

std::optional<std::vector<std::string>> FilePickerBrowser::submit(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::filesystem::path target = resolve(text);
  message_.clear();
  if (isFolder(target)) {
    open(target);
    return std::nullopt;
  }
  if (isRegularFile(target.string()) && mode_ != PickMode::Folders)
    return std::vector<std::string>{target.string()};
  message_ = "Nenhum arquivo ou pasta em " + target.string();
  return std::nullopt;
}

std::vector<std::string> FilePickerBrowser::chosen() const {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < listing_.entries.size(); ++i)
    if (selected_[i]) paths.push_back(listing_.entries[i].path.string());
  if (paths.empty() && mode_ == PickMode::Folders && listing_.readable() &&
      !listing_.folder.empty())
    paths.push_back(listing_.folder.string());
  return paths;
}

}  // namespace rodovia::ui
