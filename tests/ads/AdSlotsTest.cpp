// The ad-locked car slots: the cover pass that shows or hides each slot's cover from IDS every
// frame, the choice of slot, and what lasts across a scene load.

#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsWorld.h"
#include "ads/AnunciosSelecao.h"
#include "support/GameCalls.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct Covers {
  std::size_t entries = kAdSlots;  // how many entries Blocks has
  std::optional<int> unsetEntry;   // an entry the scene leaves null
  bool startActive = false;        // the covers' own flags before the first pass
  bool withManager = false;        // an AdsManager beside the slots
};

Covers shortBlocks(std::size_t entries) {
  Covers c;
  c.entries = entries;
  return c;
}
Covers unsetAt(int entry) {
  Covers c;
  c.unsetEntry = entry;
  return c;
}
Covers startingShown(bool shown) {
  Covers c;
  c.startActive = shown;
  return c;
}
Covers withManager() {
  Covers c;
  c.withManager = true;
  return c;
}

// Slots: an AnunciosSeleçao whose Blocks name Covers/Lock1 ... Lock20.
std::string coverScene(const Covers& c) {
  std::string blocks;
  for (std::size_t k = 0; k < c.entries; ++k) {
    const std::string entry = c.unsetEntry && *c.unsetEntry == static_cast<int>(k)
                                  ? "null"
                                  : "\"Covers/Lock" + std::to_string(k + 1) + "\"";
    blocks += (k == 0 ? "" : ", ") + entry;
  }
  std::string covers;
  for (int k = 0; k < kAdSlots; ++k)
    covers += std::string(k == 0 ? "" : ", ") + R"({"name": "Lock)" + std::to_string(k + 1) +
              R"(", "active": )" + (c.startActive ? "true" : "false") + "}";
  return R"({"objects": [{"name": "Covers", "children": [)" + covers +
         R"(]}, {"name": "Slots", "components": [)" +
         (c.withManager ? R"({"type": "AdsManager"}, )" : "") +
         R"({"type": "AnunciosSeleçao", "fields": {"Blocks": [)" + blocks + "]}}]}]}";
}

std::string cover(int slot) {
  return "Covers/Lock" + std::to_string(slot + 1);
}

// Which covers are shown, as a row of 20 digits: 1 shown, 0 hidden.
std::string shownCovers(TestWorld& world) {
  std::string row;
  for (int k = 0; k < kAdSlots; ++k) row += world.object(cover(k)).activeSelf() ? '1' : '0';
  return row;
}

TEST(AdSlots, EveryCoverIsShownFromTheFirstFrame) {
  AdsWorld w;
  w.world.load(coverScene(Covers{}));
  EXPECT_EQ(shownCovers(w.world), std::string(20, '0'));
  w.world.frames();
  EXPECT_EQ(shownCovers(w.world), std::string(20, '1'));
  EXPECT_THAT(w.world.errors(), IsEmpty());
}

// Each entry of IDS, in either state of its cover: 1 hides it, 0 shows it, another value
// leaves it as it was.
TEST(AdSlots, TheCoverPassFollowsEachEntryOfIds) {
  for (const bool startActive : {false, true}) {
    SCOPED_TRACE(startActive ? "covers shown before" : "covers hidden before");
    AdsWorld w;
    w.world.load(coverScene(startingShown(startActive)));
    const std::int32_t values[] = {0, 1, 2, -1, 1, 0, 7};
    for (std::size_t k = 0; k < std::size(values); ++k) AnunciosSeleçao::IDS[k] = values[k];
    w.world.frames();
    const char before = startActive ? '1' : '0';
    EXPECT_EQ(shownCovers(w.world).substr(0, 7),
              std::string("10") + before + before + "01" + before);
    EXPECT_EQ(shownCovers(w.world).substr(7), std::string(13, '1'));
  }
}

TEST(AdSlots, AChosenSlotsRewardHidesItsCoverAtTheNextFrameAndKeepsItHidden) {
  AdsWorld w;
  w.world.load(coverScene(withManager()));
  w.world.frames();
  call(w.world, "Slots:AnunciosSeleçao.SetQualCar7");
  w.rewarded(ScriptedAdEvent::Kind::Earn);
  EXPECT_EQ(shownCovers(w.world), std::string(20, '1')) << "covers change only in the pass";
  w.world.frames();
  EXPECT_EQ(shownCovers(w.world), "11111101111111111111");

  w.world.object(cover(6)).setActive(true);  // from elsewhere
  w.world.frames();
  EXPECT_FALSE(w.world.object(cover(6)).activeSelf()) << "put back by the next pass";

  call(w.world, "Slots:AnunciosSeleçao.SetQualCar20");
  w.rewarded(ScriptedAdEvent::Kind::Earn);
  w.rewarded(ScriptedAdEvent::Kind::Earn);  // the same slot again: nothing more changes
  w.world.frames();
  EXPECT_EQ(shownCovers(w.world), "11111101111111111110");
  EXPECT_THAT(w.world.errors(), IsEmpty());
}

TEST(AdSlots, EachSetQualCarChoosesItsNumberAndDoesNothingElse) {
  AdsWorld w;
  w.world.load(coverScene(Covers{}));
  AnunciosSeleçao::IDS[4] = 1;
  for (int n = 1; n <= kAdSlots; ++n) {
    call(w.world, "Slots:AnunciosSeleçao.SetQualCar" + std::to_string(n));
    EXPECT_EQ(AnunciosSeleçao::QualCar.load(), n);
  }
  for (int k = 0; k < kAdSlots; ++k)
    EXPECT_EQ(AnunciosSeleçao::IDS[static_cast<std::size_t>(k)].load(), k == 4 ? 1 : 0);
  EXPECT_THAT(w.world.journal(), IsEmpty());
}

// A failing pass stops at the slot that fails, after setting the covers before it; the next
// frame runs it again from slot 0.
TEST(AdSlots, APassStopsAtAMissingCoverAfterSettingTheOnesBeforeIt) {
  struct Case {
    const char* name;
    Covers covers;
    const char* shown;  // after one frame
    const char* error;
  };
  const Case cases[] = {
      {"nineteen entries", shortBlocks(19), "11111111111111111110", "IndexOutOfRange"},
      {"entry 5 unset", unsetAt(5), "11111000000000000000", "MissingReference"},
      {"entry 0 unset", unsetAt(0), "00000000000000000000", "MissingReference"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w;
    w.world.load(coverScene(c.covers));
    w.world.errors();  // a short array is also a link problem of the load
    w.world.frames();
    EXPECT_EQ(shownCovers(w.world), c.shown);
    EXPECT_THAT(w.world.errors(), ElementsAre(HasSubstr(c.error)));
    w.world.frames();
    EXPECT_THAT(w.world.errors(), ElementsAre(HasSubstr(c.error))) << "and again each frame";
  }
}

TEST(AdSlots, UnsetBlocksFailsBeforeAnyCoverChanges) {
  AdsWorld w;
  w.world.load(R"({"objects": [{"name": "Covers", "children": [{"name": "Lock1", "active": false}]},
    {"name": "Slots", "components": [{"type": "AnunciosSeleçao"}]}]})");
  w.world.errors();  // the link problem of the load
  w.world.frames();
  EXPECT_FALSE(w.world.object("Covers/Lock1").activeSelf());
  EXPECT_THAT(w.world.errors(), ElementsAre(HasSubstr("MissingReference: Blocks is not set")));
}

// Unlocks are class-wide: the slots of the next scene start with them; a new process (here, the
// start values a new process finds) starts with every slot locked.
TEST(AdSlots, UnlocksLastAcrossASceneLoad) {
  SceneFolder scenes;
  scenes.write("Showroom", coverScene(withManager()));
  scenes.write("Garage", coverScene(withManager()));
  AdsWorld w(HouseAds::Pace::Scripted, testAdSettings(), SceneCatalogue(scenes.path()));
  ASSERT_EQ(w.world.runtime.loadSceneNow("Showroom"), std::nullopt);
  w.world.frames();
  call(w.world, "Slots:AnunciosSeleçao.SetQualCar3");
  w.rewarded(ScriptedAdEvent::Kind::Earn);
  w.world.runtime.loadScene("Garage");
  w.world.frames();
  ASSERT_EQ(w.world.runtime.sceneName(), "Garage");
  w.world.frames();
  EXPECT_EQ(shownCovers(w.world), "11011111111111111111");
  EXPECT_THAT(w.world.errors(), IsEmpty());
}

}  // namespace
}  // namespace rodovia::test
