#include "ui/overlays/FilePickerListing.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace rodovia::ui {
namespace {

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
  if (ending.empty() || ending.size() > name.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  return std::equal(tail.begin(), tail.end(), ending.begin(),
                    [](char a, char b) { return lower(a) == lower(b); });
}

bool endsWithAny(std::string_view name, const std::vector<std::string>& endings) {
  return std::any_of(endings.begin(), endings.end(),
                     [name](const std::string& e) { return endsWithIgnoringCase(name, e); });
}

// "abc" before "Abd" before "b": letters compared without regard to case, as bytes (so the
// order is the same whether char is signed or not), the case deciding only between names that
// differ in case alone.
// Whether an entry of `name` (a folder or not) comes before `b`.
bool before(bool folder, std::string_view name, const PickerEntry& b) {
  if (folder != b.folder) return folder;
  const auto less = [](char x, char y) {
    return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
  };
  if (std::lexicographical_compare(name.begin(), name.end(), b.name.begin(), b.name.end(), less))
    return true;
  if (std::lexicographical_compare(b.name.begin(), b.name.end(), name.begin(), name.end(), less))
    return false;
  return name < b.name;
}

bool byName(const PickerEntry& a, const PickerEntry& b) {
  return before(a.folder, a.name, b);
}

std::string extensionsText(const std::vector<std::string>& extensions) {
  std::string text;
  for (const std::string& e : extensions) text += (text.empty() ? "*" : ", *") + e;
  return text;
}

}  // namespace

std::vector<PickerPlace> pickerPlaces(const DialogFilePicker::Settings& settings,
                                      const std::filesystem::path& home) {
  std::vector<PickerPlace> places;
  if (!home.empty()) places.push_back({"Pasta pessoal", home, nullptr});
  for (const auto& link : settings.quickLinks) {
    std::string name = link.name;
    if (name.empty()) name = link.folder.lexically_normal().filename().string();
    if (name.empty()) name = link.folder.string();
    places.push_back({std::move(name), link.folder, link.icon});
  }
  places.push_back({"Sistema de arquivos", "/", nullptr});
  return places;
}

std::vector<FilterChoice> filterChoices(const DialogFilePicker::Settings& settings) {
  std::vector<FilterChoice> choices;
  if (settings.showAllFilesFilter || settings.filters.empty())
    choices.push_back({"Todos os arquivos (*)", {}});
  for (const FileFilter& filter : settings.filters)
    choices.push_back(
        {filter.name + " (" + extensionsText(filter.extensions) + ")", filter.extensions});
  return choices;
}

std::size_t defaultFilterChoice(const DialogFilePicker::Settings& settings) {
  if (!settings.defaultFilter || *settings.defaultFilter >= settings.filters.size()) return 0;
  const bool allFilesFirst = settings.showAllFilesFilter || settings.filters.empty();
  return *settings.defaultFilter + (allFilesFirst ? 1 : 0);
}

bool fileListed(std::string_view name, const std::vector<std::string>& extensions,
                const std::vector<std::string>& excluded) {
  if (endsWithAny(name, excluded)) return false;
  return extensions.empty() || endsWithAny(name, extensions);
}

FolderListing listFolder(const std::filesystem::path& folder, const ListingRules& rules,
                         std::size_t most) {
  FolderListing listing;
  listing.folder = folder;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    listing.problem = ec.message();
    return listing;
  }
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (!rules.showHidden && !name.empty() && name.front() == '.') continue;
    std::error_code kind;
    // Through symbolic links: a link to a folder opens as one; a broken link is left out.
    const bool isFolder = it->is_directory(kind);
    const bool isFile = !isFolder && it->is_regular_file(kind);
    if (isFile &&
        (rules.mode == PickMode::Folders || !fileListed(name, rules.extensions, rules.excluded)))
      continue;
    if (!isFolder && !isFile) continue;  // devices, pipes and sockets are nothing to load
    // The first `most` by name, whatever order the folder gives them in: the entries kept are
    // a heap whose top is the last of them by name, which a name before it replaces.
    if (listing.entries.size() < most) {
      listing.entries.push_back({name, it->path(), isFolder});
      std::push_heap(listing.entries.begin(), listing.entries.end(), byName);
      continue;
    }
    ++listing.leftOut;
    if (most == 0 || !before(isFolder, name, listing.entries.front())) continue;
    std::pop_heap(listing.entries.begin(), listing.entries.end(), byName);
    listing.entries.back() = {name, it->path(), isFolder};
    std::push_heap(listing.entries.begin(), listing.entries.end(), byName);
  }
  if (ec) listing.problem = ec.message();
  std::sort_heap(listing.entries.begin(), listing.entries.end(), byName);
  return listing;
}

}  // namespace rodovia::ui
