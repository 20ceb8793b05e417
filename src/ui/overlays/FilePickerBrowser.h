#pragma once
// Where the player is in the file picker's dialog and what they have chosen, without a window:
// the folder shown and its listing, the filter, the selection, the path typed. The dialog draws
// it and turns clicks into its calls; what it returns as chosen is what the dialog answers with.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/FilePicker.h"
#include "ui/overlays/FilePickerListing.h"

namespace rodovia::ui {

class FilePickerBrowser {
 public:
  // A new dialog: its filters, links and pick mode from the game's settings, opened on the
  // dialog's initial folder when it names one, else on the player's home folder, else on "/".
  void start(const LoadDialog& dialog, const DialogFilePicker::Settings& settings,
             const std::filesystem::path& home);

  const std::vector<PickerPlace>& places() const { return places_; }
  const std::vector<FilterChoice>& filters() const { return filters_; }
  std::size_t filter() const { return filter_; }
  const FolderListing& listing() const { return listing_; }
  bool selected(std::size_t entry) const;
  // What the last typed path or action had to say to the player; empty when nothing.
  const std::string& message() const { return message_; }

  // Shows `folder` (a relative one is taken from the folder shown now).
  void open(const std::filesystem::path& folder);
  void up();
  void setFilter(std::size_t choice);
  // Reads the folder shown again.
  void refresh();
  // A click on an entry: selects it (only what the pick mode takes), alone or, with `add` and
  // a dialog that takes several, beside the others.
  void click(std::size_t entry, bool add);
  // A double click: a folder opens; a file is chosen at once, and returned.
  std::optional<std::vector<std::string>> activate(std::size_t entry);
  // The player typed `text` and pressed Enter: a folder opens; a file the pick mode takes is
  // chosen, and returned; anything else leaves a message.
  std::optional<std::vector<std::string>> submit(const std::string& text);
  // What the load button answers with: the selection in listing order; with none, when the
  // dialog picks folders only, the folder shown. Empty when there is nothing to load.
  std::vector<std::string> chosen() const;

 private:
  bool takes(const PickerEntry& entry) const;
  std::filesystem::path resolve(const std::string& text) const;

  PickMode mode_ = PickMode::Files;
  bool multiple_ = false;
  std::filesystem::path home_;
  std::vector<PickerPlace> places_;
  std::vector<FilterChoice> filters_;
  std::size_t filter_ = 0;
  std::vector<std::string> excluded_;
  FolderListing listing_;
  std::vector<bool> selected_;  // by entry of the listing
  std::string message_;
};

}  // namespace rodovia::ui
