// What the file picker's dialog lists, without a window: a folder's contents through the
// game's filters and excluded extensions, hidden files, folders that cannot be read, the
// places on its side and the filters it offers; and where the player's clicks and typing take
// it, and what it answers with.

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/SceneFolder.h"
#include "ui/overlays/FilePickerBrowser.h"
#include "ui/overlays/FilePickerListing.h"

namespace rodovia::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::FilePickerBrowser;
using ui::ListingRules;

// While it lives, this thread reads folders as any user does, even as root: without the
// capabilities that pass over a folder's permissions (they stay permitted and come back). Only
// Linux has them to lower.
#ifdef __linux__
class WithoutPermissionOverrides {
 public:
  WithoutPermissionOverrides() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~WithoutPermissionOverrides() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  WithoutPermissionOverrides(const WithoutPermissionOverrides&) = delete;
  WithoutPermissionOverrides& operator=(const WithoutPermissionOverrides&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};
#else
struct WithoutPermissionOverrides {
  WithoutPermissionOverrides() {}  // nothing to lower
};
#endif

// A folder of the music player's kind: songs, other files, sub-folders, hidden ones.
struct Songs {
  Songs() {
    for (const char* name : {"b.mp3", "A.MP3", "notes.txt", "pack.zip", "setup.exe", "song.mp3.tmp",
                             ".hidden.mp3", "cover.png"})
      std::ofstream(root() / name) << "x";
    for (const char* name : {"Rock", "álbum", ".config"}) fs::create_directories(root() / name);
    fs::create_symlink(root() / "Rock", root() / "link-to-rock");
    fs::create_symlink(root() / "gone.mp3", root() / "broken.mp3");
    ::mkfifo((root() / "pipe.mp3").c_str(), 0600);
  }
  fs::path root() const { return folder.path(); }
  std::vector<std::string> names(const ListingRules& rules) const {
    std::vector<std::string> out;
    for (const auto& e : ui::listFolder(root(), rules).entries)
      out.push_back(e.folder ? e.name + "/" : e.name);
    return out;
  }
  SceneFolder folder{"songs"};
};

const std::vector<std::string> kExcluded{".lnk", ".tmp", ".zip", ".rar", ".exe"};

TEST(FilePickerListing, FileNamesPassTheFilterAndTheExcludedExtensionsWithoutRegardToCase) {
  struct Case {
    const char* name;
    std::vector<std::string> extensions;
    bool listed;
  };
  const Case cases[] = {
      {"song.mp3", {".mp3"}, true},
      {"SONG.MP3", {".mp3"}, true},
      {"song.mp3", {}, true},
      {"notes.txt", {}, true},
      {"notes.txt", {".mp3"}, false},
      {"mp3", {".mp3"}, false},
      {"a.mp3.zip", {".mp3"}, false},
      {"a.zip.mp3", {".mp3"}, true},
      {"setup.EXE", {}, false},
      {"a.tar.gz", {".tar.gz", ".mp3"}, true},
      {"song.mp3.tmp", {".mp3"}, false},
      {"noextension", {}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::fileListed(c.name, c.extensions, kExcluded), c.listed) << c.name;
}

TEST(FilePickerListing, AFolderListsItsFoldersFirstThenTheFilesTheRulesLetThrough) {
  Songs songs;
  ListingRules all{{}, kExcluded, PickMode::FilesAndFolders, false};
  // Links to folders open as folders; broken links, pipes, hidden names and excluded
  // extensions are left out; names go without regard to case.
  EXPECT_THAT(songs.names(all), ElementsAre("link-to-rock/", "Rock/", "álbum/", "A.MP3", "b.mp3",
                                            "cover.png", "notes.txt"));
  ListingRules mp3 = all;
  mp3.extensions = {".mp3"};
  EXPECT_THAT(songs.names(mp3), ElementsAre("link-to-rock/", "Rock/", "álbum/", "A.MP3", "b.mp3"));
  ListingRules hidden = mp3;
  hidden.showHidden = true;
  EXPECT_THAT(songs.names(hidden), ElementsAre(".config/", "link-to-rock/", "Rock/", "álbum/",
                                               ".hidden.mp3", "A.MP3", "b.mp3"));
  ListingRules folders = all;
  folders.mode = PickMode::Folders;
  EXPECT_THAT(songs.names(folders), ElementsAre("link-to-rock/", "Rock/", "álbum/"));
  const auto listing = ui::listFolder(songs.root(), all);
  EXPECT_TRUE(listing.readable());
  EXPECT_EQ(listing.entries.front().path, songs.root() / "link-to-rock");
}

TEST(FilePickerListing, AFolderThatCannotBeReadIsListedAsSuchAndEmpty) {
  Songs songs;
  const fs::path locked = songs.root() / "Rock";
  std::ofstream(locked / "inside.mp3") << "x";
  fs::permissions(locked, fs::perms::none);
  ListingRules rules{{".mp3"}, kExcluded, PickMode::FilesAndFolders, false};
  {
    const WithoutPermissionOverrides asAnyUser;
    const auto listing = ui::listFolder(locked, rules);
    EXPECT_FALSE(listing.readable());
    EXPECT_THAT(listing.problem, ::testing::HasSubstr("ermission denied"));
    EXPECT_THAT(listing.entries, IsEmpty());
    // Its parent lists it like any folder: what it holds is found out on opening it.
    EXPECT_THAT(songs.names(rules),
                ElementsAre("link-to-rock/", "Rock/", "álbum/", "A.MP3", "b.mp3"));
  }
  fs::permissions(locked, fs::perms::owner_all);
  const auto missing = ui::listFolder(songs.root() / "nowhere", rules);
  EXPECT_FALSE(missing.readable());
  const auto aFile = ui::listFolder(songs.root() / "b.mp3", rules);
  EXPECT_FALSE(aFile.readable());
}

TEST(FilePickerListing, AHugeFolderKeepsTheMostItShowsAndCountsTheRest) {
  SceneFolder folder{"many"};
  for (int i = 0; i < 25; ++i) std::ofstream(folder.path() / (std::to_string(i) + ".mp3")) << "";
  const auto listing = ui::listFolder(folder.path(), {}, 10);
  EXPECT_EQ(listing.entries.size(), 10u);
  EXPECT_EQ(listing.leftOut, 15u);
}

// Whatever order the folder gives its names in, the listing is the first of them by name, folders
// first: a folder of 2000 files and 5 folders cut to 100 shows the folders and f0000 to f0094.
TEST(FilePickerListing, AHugeFolderShowsTheFirstByNameNotTheFirstTheFolderGives) {
  SceneFolder folder{"many-sorted"};
  for (int i = 0; i < 5; ++i) fs::create_directory(folder.path() / ("z" + std::to_string(i)));
  char name[32];  // room for any int, so no compiler sees a cut
  for (int i = 0; i < 2000; ++i) {
    std::snprintf(name, sizeof name, "f%04d.mp3", i);
    std::ofstream(folder.path() / name) << "";
  }
  const auto listing = ui::listFolder(folder.path(), {}, 100);
  ASSERT_EQ(listing.entries.size(), 100u);
  EXPECT_EQ(listing.leftOut, 1905u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(listing.entries[i].name, "z" + std::to_string(i));
  for (int i = 0; i < 95; ++i) {
    std::snprintf(name, sizeof name, "f%04d.mp3", i);
    EXPECT_EQ(listing.entries[5 + i].name, name);
  }
  EXPECT_TRUE(ui::listFolder(folder.path(), {}, 0).entries.empty());
}

TEST(FilePickerListing, ThePlacesAreTheHomeFolderFirstThenTheQuickLinksThenTheRoot) {
  DialogFilePicker::Settings settings;
  settings.quickLinks = {{"", "/home/me/Áudio", nullptr}, {"Downloads", "/home/me/dl/", nullptr}};
  std::vector<std::string> seen;
  for (const auto& place : ui::pickerPlaces(settings, "/home/me"))
    seen.push_back(place.name + "=" + place.folder.string());
  EXPECT_THAT(seen, ElementsAre("Pasta pessoal=/home/me", "Áudio=/home/me/Áudio",
                                "Downloads=/home/me/dl/", "Sistema de arquivos=/"));
  // With no home folder, the links come first.
  EXPECT_EQ(ui::pickerPlaces(settings, {}).front().name, "Áudio");
}

TEST(FilePickerListing, TheFiltersOfferedAndTheOneTheDialogOpensOn) {
  struct Case {
    bool allFiles;
    std::vector<FileFilter> filters;
    std::optional<std::size_t> defaultFilter;
    std::vector<std::string> labels;
    std::size_t opensOn;
  };
  const FileFilter mp3{"Arquivos de áudio MP3", {".mp3"}};
  const FileFilter lists{"Listas", {".m3u", ".pls"}};
  const Case cases[] = {
      // The music player's: the all-files filter, the MP3 one, and a default none holds.
      {true, {mp3}, std::nullopt, {"Todos os arquivos (*)", "Arquivos de áudio MP3 (*.mp3)"}, 0},
      {true,
       {mp3, lists},
       1,
       {"Todos os arquivos (*)", "Arquivos de áudio MP3 (*.mp3)", "Listas (*.m3u, *.pls)"},
       2},
      {false, {mp3, lists}, 1, {"Arquivos de áudio MP3 (*.mp3)", "Listas (*.m3u, *.pls)"}, 1},
      {false, {}, std::nullopt, {"Todos os arquivos (*)"}, 0},
  };
  for (const Case& c : cases) {
    DialogFilePicker::Settings settings;
    settings.showAllFilesFilter = c.allFiles;
    settings.filters = c.filters;
    settings.defaultFilter = c.defaultFilter;
    std::vector<std::string> labels;
    for (const auto& choice : ui::filterChoices(settings)) labels.push_back(choice.label);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(ui::defaultFilterChoice(settings), c.opensOn) << c.labels.back();
  }
}

// The dialog's browsing, as the music player configures it.
struct Browsing {
  Browsing() {
    fs::create_directories(home.path() / "Música" / "Rock");
    std::ofstream(home.path() / "Música" / "song.mp3") << "x";
    std::ofstream(home.path() / "Música" / "other.mp3") << "x";
    std::ofstream(home.path() / "Música" / "notes.txt") << "x";
    std::ofstream(home.path() / "top.mp3") << "x";
    settings.showAllFilesFilter = true;
    settings.filters = {{"Arquivos de áudio MP3", {".mp3"}}};
    settings.excludedExtensions = kExcluded;
    dialog.pickMode = PickMode::FilesAndFolders;
    dialog.allowMultiSelection = true;
  }
  void start() { browser.start(dialog, settings, home.path()); }
  // The index of an entry of the folder shown, by name.
  std::size_t at(const std::string& name) const {
    const auto& entries = browser.listing().entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].name == name) return i;
    ADD_FAILURE() << name << " is not listed";
    return entries.size();
  }
  std::string path(const std::string& relative) const { return (home.path() / relative).string(); }

  SceneFolder home{"home"};
  DialogFilePicker::Settings settings;
  LoadDialog dialog;
  FilePickerBrowser browser;
};

TEST(FilePickerBrowser, OpensOnTheHomeFolderOrTheDialogsInitialFolder) {
  Browsing b;
  b.start();
  EXPECT_EQ(b.browser.listing().folder, b.home.path());
  EXPECT_EQ(b.browser.filter(), 0u) << "the all-files filter, since none holds .wav";
  b.dialog.initialPath = b.path("Música");
  b.start();
  EXPECT_EQ(b.browser.listing().folder, b.home.path() / "Música");
  b.dialog.initialPath = b.path("nowhere");
  b.start();
  EXPECT_EQ(b.browser.listing().folder, b.home.path());
  b.browser.start(b.dialog, b.settings, {});
  EXPECT_EQ(b.browser.listing().folder, "/") << "no home folder and no initial one";
}

TEST(FilePickerBrowser, ClicksSelectWhatThePickModeTakesAndLoadAnswersWithIt) {
  Browsing b;
  b.dialog.initialPath = b.path("Música");
  b.start();
  EXPECT_THAT(b.browser.chosen(), IsEmpty()) << "nothing chosen, nothing to load";
  b.browser.click(b.at("song.mp3"), false);
  b.browser.click(b.at("other.mp3"), true);
  EXPECT_THAT(b.browser.chosen(),
              ElementsAre(b.path("Música/other.mp3"), b.path("Música/song.mp3")));
  b.browser.click(b.at("notes.txt"), false);
  EXPECT_THAT(b.browser.chosen(), ElementsAre(b.path("Música/notes.txt")));
  b.browser.click(b.at("Rock"), false);
  EXPECT_THAT(b.browser.chosen(), ElementsAre(b.path("Música/Rock"))) << "files and folders";

  b.dialog.allowMultiSelection = false;
  b.dialog.pickMode = PickMode::Files;
  b.dialog.initialPath.reset();
  b.start();
  b.browser.open("Música");
  b.browser.click(b.at("song.mp3"), false);
  b.browser.click(b.at("other.mp3"), true);
  EXPECT_THAT(b.browser.chosen(), ElementsAre(b.path("Música/other.mp3"))) << "one at a time";
  b.browser.click(b.at("Rock"), false);
  EXPECT_THAT(b.browser.chosen(), ElementsAre(b.path("Música/other.mp3"))) << "no folders";

  b.dialog.pickMode = PickMode::Folders;
  b.start();
  b.browser.open("Música");
  EXPECT_THAT(b.browser.chosen(), ElementsAre(b.path("Música"))) << "the folder shown";
  EXPECT_EQ(b.browser.listing().entries.size(), 1u) << "folders only";
}

TEST(FilePickerBrowser, DoubleClicksOpenFoldersAndChooseFiles) {
  Browsing b;
  b.start();
  EXPECT_EQ(b.browser.activate(b.at("Música")), std::nullopt);
  EXPECT_EQ(b.browser.listing().folder, b.home.path() / "Música");
  EXPECT_EQ(b.browser.activate(b.at("song.mp3")),
            std::vector<std::string>{b.path("Música/song.mp3")});
  b.browser.up();
  EXPECT_EQ(b.browser.listing().folder, b.home.path());
  b.browser.setFilter(1);
  std::vector<std::string> names;
  for (const auto& e : b.browser.listing().entries) names.push_back(e.name);
  EXPECT_THAT(names, ElementsAre("Música", "top.mp3"));
}

TEST(FilePickerBrowser, ATypedPathOpensAFolderChoosesAFileOrSaysNothingIsThere) {
  Browsing b;
  b.start();
  struct Case {
    std::string typed;
    std::optional<std::vector<std::string>> chosen;
    fs::path shown;  // the folder shown after
    bool message;
  };
  const Case cases[] = {
      {"Música", std::nullopt, b.home.path() / "Música", false},
      {"Rock/", std::nullopt, b.home.path() / "Música" / "Rock", false},
      {"../song.mp3", std::vector<std::string>{b.path("Música/song.mp3")},
       b.home.path() / "Música" / "Rock", false},
      {"~/top.mp3", std::vector<std::string>{b.path("top.mp3")}, b.home.path() / "Música" / "Rock",
       false},
      {b.path("Música/nothing.mp3"), std::nullopt, b.home.path() / "Música" / "Rock", true},
      {"~", std::nullopt, b.home.path(), false},
      {"/", std::nullopt, "/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(b.browser.submit(c.typed), c.chosen) << c.typed;
    EXPECT_EQ(b.browser.listing().folder, c.shown) << c.typed;
    EXPECT_EQ(!b.browser.message().empty(), c.message) << c.typed << ": " << b.browser.message();
  }
}

}  // namespace
}  // namespace rodovia::test
