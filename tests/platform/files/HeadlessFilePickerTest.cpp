// The file picker of headless runs: what it records of the game's configuration, the one dialog
// it holds open until a script answers it, and its copies, which land in the cache folder only.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/files/HeadlessFilePicker.h"
#include "support/Recorder.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Picker {
  Picker() {
    world.load(R"({"objects": [{"name": "Owner", "components": [{"type": "Recorder"}]}]})");
    fs::create_directories(home.path() / "Áudio");
    fs::create_directories(cache);
    std::ofstream(home.path() / "notes.txt") << "x";
  }
  // Opens a dialog whose callbacks write down what they were told.
  bool open(bool multiple) {
    LoadDialog dialog;
    dialog.onSuccess = [this](const std::vector<std::string>& paths) { picked.push_back(paths); };
    dialog.onCancel = [this] { ++cancels; };
    dialog.allowMultiSelection = multiple;
    return picker.showLoadDialog(world.component<Recorder>("Owner"), std::move(dialog));
  }
  // Runs the callback of an answer; false when there was none.
  static bool deliver(const FilePickerControl::Answer& answer) {
    const auto* callback = std::get_if<UiButton::Listener>(&answer);
    if (callback != nullptr) callback->call();
    return callback != nullptr;
  }

  SceneFolder home{"home"};
  fs::path cache = home.path() / "cache";
  HeadlessFilePicker picker{cache, home.path()};
  TestWorld world;  // the dialogs' owner lives here
  std::vector<std::vector<std::string>> picked;
  int cancels = 0;
};

TEST(HeadlessFilePicker, RecordsFiltersAndTheDefaultOnlyWhenAFilterHoldsIt) {
  Picker p;
  p.picker.setFilters(true, {{"Arquivos de áudio MP3", {".mp3"}}, {"Listas", {".m3u", ".pls"}}});
  EXPECT_FALSE(p.picker.setDefaultFilter(".wav"));
  EXPECT_EQ(p.picker.settings().defaultFilter, std::nullopt);
  EXPECT_TRUE(p.picker.setDefaultFilter(".pls"));
  EXPECT_EQ(p.picker.settings().defaultFilter, 1u);
  // New filters forget the default chosen among the old ones.
  p.picker.setFilters(false, {{"Arquivos de áudio MP3", {".mp3"}}});
  EXPECT_EQ(p.picker.settings().defaultFilter, std::nullopt);
  EXPECT_FALSE(p.picker.settings().showAllFilesFilter);
  p.picker.setExcludedExtensions({".lnk", ".tmp"});
  EXPECT_THAT(p.picker.settings().excludedExtensions, ElementsAre(".lnk", ".tmp"));
}

TEST(HeadlessFilePicker, AddsAQuickLinkOnlyForAnExistingFolder) {
  Picker p;
  struct Case {
    std::string path;
    bool added;
  };
  const Case cases[] = {
      {"Áudio", true},  // from the home folder
      {(p.home.path() / "Áudio").string(), true},
      {"Vídeos", false},
      {"notes.txt", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(p.picker.addQuickLink("", c.path, nullptr), c.added) << c.path;
  // Both forms name one folder, so it has one link.
  ASSERT_EQ(p.picker.settings().quickLinks.size(), 1u);
  EXPECT_EQ(p.picker.settings().quickLinks[0].folder, p.home.path() / "Áudio");
  // Without a home folder a relative link names nothing.
  HeadlessFilePicker homeless(p.cache, {});
  EXPECT_FALSE(homeless.addQuickLink("", "Áudio", nullptr));
}

TEST(HeadlessFilePicker, ALinkToAFolderItHasAlreadyIsNotAddedAgainButTakesTheNewNameAndIcon) {
  Picker p;
  fs::create_directories(p.home.path() / "Música");
  const auto icon = std::make_shared<Texture>(16, 16, TextureFormat::RGBA8, false);
  for (int opening = 0; opening < 3; ++opening) {  // as a game sets it on every opening
    EXPECT_TRUE(p.picker.addQuickLink("", "Áudio", nullptr));
    EXPECT_TRUE(p.picker.addQuickLink("", "Música", nullptr));
  }
  EXPECT_TRUE(p.picker.addQuickLink("Sons", (p.home.path() / "Áudio").string(), icon));
  const auto& links = p.picker.settings().quickLinks;
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].folder, p.home.path() / "Áudio");
  EXPECT_EQ(links[0].name, "Sons");
  EXPECT_EQ(links[0].icon, icon);
  EXPECT_EQ(links[1].folder, p.home.path() / "Música");
}

TEST(HeadlessFilePicker, ADialogRefusedWhileOneIsOpenIsCancelledAtOnceAndOnlyOnce) {
  Picker p;
  ASSERT_TRUE(p.open(false));
  int refusedCancels = 0;
  int refusedPicks = 0;
  LoadDialog second;
  second.onSuccess = [&](const std::vector<std::string>&) { ++refusedPicks; };
  second.onCancel = [&] { ++refusedCancels; };
  EXPECT_FALSE(p.picker.showLoadDialog(p.world.component<Recorder>("Owner"), std::move(second)));
  EXPECT_EQ(refusedCancels, 1) << "answered before the call returns";
  EXPECT_EQ(p.cancels, 0) << "the open dialog is not touched";

  // The open dialog is the first one's, and it is the only one left to answer.
  EXPECT_TRUE(Picker::deliver(p.picker.pick({"/a.mp3"})));
  EXPECT_FALSE(Picker::deliver(p.picker.cancel()));
  EXPECT_THAT(p.picked, ElementsAre(ElementsAre("/a.mp3")));
  EXPECT_EQ(refusedCancels, 1);
  EXPECT_EQ(refusedPicks, 0);
}

TEST(HeadlessFilePicker, HoldsOneDialogUntilAnAnswerThatItTakes) {
  Picker p;
  EXPECT_THAT(std::get<std::string>(p.picker.pick({"/a.mp3"})), HasSubstr("no dialog open"));
  EXPECT_THAT(std::get<std::string>(p.picker.cancel()), HasSubstr("no dialog open"));

  ASSERT_TRUE(p.open(false));
  EXPECT_FALSE(p.open(true)) << "a second dialog while one is open";
  EXPECT_EQ(p.cancels, 1) << "the second is cancelled";
  EXPECT_FALSE(p.picker.openDialog()->allowMultiSelection) << "the first keeps its callbacks";
  EXPECT_THAT(std::get<std::string>(p.picker.pick({"/a.mp3", "/b.mp3"})),
              HasSubstr("one path only"));
  ASSERT_NE(p.picker.openDialog(), nullptr) << "a refused answer leaves it open";
  EXPECT_TRUE(Picker::deliver(p.picker.pick({"/a.mp3"})));
  EXPECT_EQ(p.picker.openDialog(), nullptr);
  EXPECT_FALSE(Picker::deliver(p.picker.pick({"/a.mp3"}))) << "answered once only";

  ASSERT_TRUE(p.open(true));
  const auto answer = p.picker.pick({"/a.mp3", "/b.mp3"});
  ASSERT_TRUE(Picker::deliver(answer));
  EXPECT_EQ(std::get<UiButton::Listener>(answer).operation, "onSuccess");
  ASSERT_TRUE(p.open(true));
  EXPECT_TRUE(Picker::deliver(p.picker.cancel()));
  EXPECT_THAT(p.picked, ElementsAre(ElementsAre("/a.mp3"), ElementsAre("/a.mp3", "/b.mp3")));
  EXPECT_EQ(p.cancels, 2);
}

TEST(HeadlessFilePicker, ADialogWhoseOwnerIsGoneGivesWayToTheNextOne) {
  Picker p;
  ASSERT_TRUE(p.open(false));
  p.world.object("Owner").destroy();
  p.world.frames();
  p.world.load(R"({"objects": [{"name": "Owner", "components": [{"type": "Recorder"}]}]})");
  EXPECT_TRUE(p.open(true)) << "the dead owner's dialog does not block";
  EXPECT_TRUE(p.picker.openDialog()->allowMultiSelection);
}

TEST(HeadlessFilePicker, AFrontEndTellsEachNewDialogAndOneWhoseOwnerIsGoneIsNoLongerLive) {
  Picker p;
  EXPECT_EQ(p.picker.liveDialog(), nullptr);
  EXPECT_EQ(p.picker.dialogsOpened(), 0u);
  ASSERT_TRUE(p.open(false));
  EXPECT_EQ(p.picker.liveDialog(), p.picker.openDialog());
  EXPECT_FALSE(p.open(true)) << "refused while the first is open";
  EXPECT_EQ(p.picker.dialogsOpened(), 1u) << "a refused dialog never opened";
  EXPECT_TRUE(Picker::deliver(p.picker.cancel()));
  ASSERT_TRUE(p.open(false));
  EXPECT_EQ(p.picker.dialogsOpened(), 2u);
  p.world.object("Owner").destroy();
  p.world.frames();
  EXPECT_EQ(p.picker.liveDialog(), nullptr) << "nobody is left to answer";
  EXPECT_NE(p.picker.openDialog(), nullptr);
}

// The copy is made on the picker's thread; this waits for it as a routine would.
CopyOutcome finished(const std::unique_ptr<FileCopy>& copy) {
  EXPECT_TRUE(copy->waitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(10)));
  return {copy->result(), copy->error()};
}

TEST(HeadlessFilePicker, CopiesIntoItsCacheFolderOnlyAndAtMostItsBound) {
  Picker p;
  const fs::path song = p.home.path() / "notes.txt";  // one byte
  const std::string copy = (p.cache / "music.mp3").string();
  EXPECT_EQ(finished(p.picker.copyFile(song.string(), copy, 1)).result, CopyResult::Copied);
  EXPECT_TRUE(p.picker.fileExists(copy));
  EXPECT_FALSE(p.picker.fileExists(p.cache.string()));

  const CopyOutcome outside =
      finished(p.picker.copyFile(song.string(), (p.home.path() / "music.mp3").string(), 1));
  EXPECT_EQ(outside.result, CopyResult::Failed);
  EXPECT_THAT(outside.error, HasSubstr("not a file of the cache folder"));
  EXPECT_FALSE(fs::exists(p.home.path() / "music.mp3"));

  const CopyOutcome over = finished(p.picker.copyFile(song.string(), copy, 0));
  EXPECT_EQ(over.result, CopyResult::TooLarge);
  EXPECT_THAT(over.error, HasSubstr("the file has 1 bytes; at most 0 are copied"));
}

// A copy the game lets go of, and copies still under way when the picker goes, end: nobody
// waits for them, and nothing of them is left in the cache.
TEST(HeadlessFilePicker, CopiesLetGoOfOrLeftWhenThePickerGoesEndAndLeaveNothing) {
  SceneFolder home{"home"};
  const fs::path cache = home.path() / "cache";
  fs::create_directories(cache);
  const fs::path song = home.path() / "song.mp3";
  std::ofstream(song) << std::string(1 << 20, 's');
  std::vector<std::unique_ptr<FileCopy>> copies;
  {
    HeadlessFilePicker picker{cache, home.path()};
    picker.copyFile(song.string(), (cache / "dropped.mp3").string(), 1u << 20).reset();
    for (int n = 0; n < 20; ++n)
      copies.push_back(picker.copyFile(song.string(), (cache / "music.mp3").string(), 1u << 20));
  }
  for (const auto& copy : copies) {
    EXPECT_TRUE(copy->isDone());
    if (copy->result() == CopyResult::Failed) {
      EXPECT_THAT(copy->error(), HasSubstr("stopped"));
    } else {
      EXPECT_EQ(copy->result(), CopyResult::Copied);
    }
  }
  // Whole copies may have landed; no part of one is left.
  for (const auto& entry : fs::directory_iterator(cache))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

}  // namespace
}  // namespace rodovia::test
