#pragma once
// What the file picker's dialog lists, without a window: the places on its side (the player's
// home folder first, then the game's quick links, then the file system's root), the filters it
// offers, and a folder's contents as the filter, the excluded extensions and the pick mode let
// them through. Reading a folder is the only thing here that touches the disk; a folder that
// cannot be read is listed as such, with the reason, and empty.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/FilePicker.h"
#include "platform/files/DialogFilePicker.h"

namespace rodovia::ui {

// A place on the dialog's side.
struct PickerPlace {
  std::string name;
  std::filesystem::path folder;
  std::shared_ptr<Texture> icon;  // may be null
};
// The home folder (when there is one), then each quick link (named by its folder where the game
// gave no name), then "/".
std::vector<PickerPlace> pickerPlaces(const DialogFilePicker::Settings& settings,
                                      const std::filesystem::path& home);

// A filter as the dialog offers it; no extensions lets every file through.
struct FilterChoice {
  std::string label;  // "Arquivos de áudio MP3 (*.mp3)"
  std::vector<std::string> extensions;
};
// The all-files filter first when the game shows it, then the game's; all files when the game
// gave none at all.
std::vector<FilterChoice> filterChoices(const DialogFilePicker::Settings& settings);
// The index into filterChoices() the dialog opens on: the game's default filter, else the first.
std::size_t defaultFilterChoice(const DialogFilePicker::Settings& settings);

// Whether a file named `name` is listed under a filter of `extensions` (none: every file) and
// the `excluded` extensions. Extensions are compared without regard to case, against the end
// of the name, so ".mp3" matches "Song.MP3" and ".tar.gz" matches "a.tar.gz".
bool fileListed(std::string_view name, const std::vector<std::string>& extensions,
                const std::vector<std::string>& excluded);

struct ListingRules {
  std::vector<std::string> extensions;  // the filter's; empty: every file
  std::vector<std::string> excluded;
  PickMode mode = PickMode::Files;  // Folders: no files at all
  bool showHidden = false;          // names starting with '.'
};

struct PickerEntry {
  std::string name;
  std::filesystem::path path;
  bool folder = false;
};

struct FolderListing {
  std::filesystem::path folder;
  std::vector<PickerEntry> entries;  // folders first, then files, each by name
  std::string problem;               // why the folder could not be read; empty when it was
  std::size_t leftOut = 0;           // entries past the most a listing shows
  bool readable() const { return problem.empty(); }
};

// The most entries a listing holds: a folder of a million files stays a listing the dialog can
// draw, and says how many it left out.
inline constexpr std::size_t kMostListed = 10000;

FolderListing listFolder(const std::filesystem::path& folder, const ListingRules& rules,
                         std::size_t most = kMostListed);

}  // namespace rodovia::ui
