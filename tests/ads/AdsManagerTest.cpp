// The ads manager: its start-up across creation and the first frame, the interstitial and
// rewarded cycles with the rule that a full-screen ad counts as loaded from its loaded event
// until it is shown, the handlers' log lines, the earned reward, and Instance.

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsWorld.h"
#include "ads/AnunciosSelecao.h"
#include "support/GameCalls.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = ScriptedAdEvent::Kind;

constexpr const char* kManager =
    R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})";

TEST(AdsManager, CreationRequestsBannerAndInterstitialAndTheFirstFrameStartsTheRest) {
  AdsWorld w;
  w.world.load(kManager);
  const auto& manager = w.world.component<AdsManager>("Ads");
  EXPECT_EQ(w.world.runtime.targetFrameRate(), 60);
  EXPECT_NE(manager.heldBanner(), nullptr);
  EXPECT_NE(manager.heldInterstitial(), nullptr);
  EXPECT_EQ(manager.heldRewarded(), nullptr);
  EXPECT_EQ(w.ads.heldLoaded(AdFormat::Banner), false);
  EXPECT_EQ(w.ads.heldLoaded(AdFormat::Interstitial), false);
  EXPECT_EQ(w.ads.heldLoaded(AdFormat::Rewarded), std::nullopt);
  EXPECT_FALSE(w.ads.onScreen(AdFormat::Banner));

  // The standard banner at the top of the screen, as the network was asked for it.
  const auto placement = w.ads.heldBannerPlacement();
  ASSERT_NE(placement, std::nullopt);
  EXPECT_EQ(placement->size.width, 320);
  EXPECT_EQ(placement->size.height, 50);
  EXPECT_EQ(placement->position, AdPosition::Top);

  w.world.frames();
  EXPECT_TRUE(w.ads.onScreen(AdFormat::Banner));
  ASSERT_EQ(w.ads.bannersOnScreen().size(), 1u);
  EXPECT_EQ(w.ads.bannersOnScreen()[0].position, AdPosition::Top);
  EXPECT_NE(manager.heldRewarded(), nullptr);
  EXPECT_EQ(w.ads.heldLoaded(AdFormat::Rewarded), false);
  EXPECT_THAT(w.world.journal(), IsEmpty());
  EXPECT_THAT(w.world.errors(), IsEmpty());
}

// At the automatic pace the network answers each load: the three ads load only when they were
// created for the configured units of their formats.
TEST(AdsManager, EachAdIsLoadedForTheConfiguredUnitOfItsFormat) {
  AdsWorld w(HouseAds::Pace::Automatic);
  w.world.load(kManager);
  w.ads.settle();
  EXPECT_EQ(w.ads.heldLoaded(AdFormat::Banner), true);
  EXPECT_EQ(w.ads.heldLoaded(AdFormat::Interstitial), true);
  w.world.frames();
  w.ads.settle();
  EXPECT_EQ(w.ads.heldLoaded(AdFormat::Rewarded), true);
  EXPECT_THAT(w.world.journal(), ElementsAre("HandleRewardedAdLoaded event received"));
}

TEST(AdsManager, AnEarnedRewardUnlocksSlotQualCarMinusOneForOneToTwentyAndNothingOtherwise) {
  AdsWorld w;
  w.world.load(kManager);
  w.world.frames();
  for (std::int32_t chosen = 0; chosen <= 21; ++chosen) {
    SCOPED_TRACE("QualCar " + std::to_string(chosen));
    for (auto& entry : AnunciosSeleçao::IDS) entry = 0;
    AnunciosSeleçao::QualCar = chosen;
    ScriptedAdEvent earn = adEvent(Kind::Earn);
    earn.rewardAmount = chosen % 3 == 0 ? 0.0 : chosen % 3 == 1 ? 100.0 : 1.0;
    ASSERT_EQ(w.ads.deliver(AdFormat::Rewarded, earn), std::nullopt);
    for (std::int32_t k = 0; k < kAdSlots; ++k)
      EXPECT_EQ(AnunciosSeleçao::IDS[static_cast<std::size_t>(k)].load(), k == chosen - 1 ? 1 : 0)
          << "entry " << k;
    EXPECT_EQ(AnunciosSeleçao::QualCar.load(), chosen) << "the choice stays for the next reward";
  }
  EXPECT_THAT(w.world.journal(), IsEmpty());
}

// Both full-screen ads: not loaded until their loaded event, so a show before it does nothing;
// loaded from then on until shown; once shown, the ad that was shown is loaded no longer.
TEST(AdsManager, AFullScreenAdCountsAsLoadedFromItsLoadedEventUntilItIsShown) {
  struct Case {
    const char* show;
    AdFormat format;
  };
  for (const Case c : {Case{"Ads:AdsManager.ShowInterestitial", AdFormat::Interstitial},
                       Case{"Ads:AdsManager.ShowRewarded", AdFormat::Rewarded}}) {
    SCOPED_TRACE(c.show);
    AdsWorld w;
    w.world.load(kManager);
    w.world.frames();
    const auto& manager = w.world.component<AdsManager>("Ads");
    auto shownLoaded = [&, interstitial = manager.heldInterstitial(),
                        rewarded = manager.heldRewarded()] {
      return c.format == AdFormat::Interstitial ? interstitial->isLoaded() : rewarded->isLoaded();
    };
    EXPECT_FALSE(shownLoaded());
    call(w.world, c.show);
    w.ads.settle();
    EXPECT_FALSE(w.ads.onScreen(c.format)) << "not loaded yet, so not shown";

    ASSERT_EQ(w.ads.deliver(c.format, adEvent(Kind::Loaded)), std::nullopt);
    EXPECT_TRUE(shownLoaded());
    EXPECT_TRUE(shownLoaded()) << "asking does not change it";
    call(w.world, c.show);
    w.ads.settle();
    EXPECT_TRUE(w.ads.onScreen(c.format));
    EXPECT_FALSE(shownLoaded());
    EXPECT_EQ(w.ads.heldLoaded(c.format), false);
    EXPECT_THAT(w.world.errors(), IsEmpty());
  }
}

TEST(AdsManager, ShowInterestitialLogsFirstAndShowsAndReplacesOnlyALoadedInterstitial) {
  AdsWorld w;
  w.world.load(kManager);
  w.world.frames();
  const auto& manager = w.world.component<AdsManager>("Ads");
  const auto first = manager.heldInterstitial();

  call(w.world, "Ads:AdsManager.ShowInterestitial");
  EXPECT_THAT(w.world.journal(), ElementsAre("Mostrou INTERSTITICIAL"));
  EXPECT_EQ(manager.heldInterstitial(), first) << "no new request";
  EXPECT_FALSE(w.ads.onScreen(AdFormat::Interstitial));

  ASSERT_EQ(w.ads.deliver(AdFormat::Interstitial, adEvent(Kind::Loaded)), std::nullopt);
  call(w.world, "Ads:AdsManager.ShowInterestitial");
  EXPECT_THAT(w.world.journal(), ElementsAre("Mostrou INTERSTITICIAL"));
  EXPECT_TRUE(w.ads.onScreen(AdFormat::Interstitial));
  ASSERT_NE(manager.heldInterstitial(), nullptr);
  EXPECT_NE(manager.heldInterstitial(), first) << "a new interstitial replaces the shown one";
  EXPECT_FALSE(manager.heldInterstitial()->isLoaded());
  EXPECT_EQ(w.ads.heldLoaded(AdFormat::Interstitial), false) << "the network holds the new one";
}

TEST(AdsManager, ShowRewardedTwiceAfterOneLoadShowsOnceAndRequestsNothing) {
  AdsWorld w;
  w.world.load(kManager);
  w.world.frames();
  const auto& manager = w.world.component<AdsManager>("Ads");
  const auto ad = manager.heldRewarded();
  w.rewarded(Kind::Loaded);
  w.world.journal();
  call(w.world, "Ads:AdsManager.ShowRewarded");
  call(w.world, "Ads:AdsManager.ShowRewarded");
  w.ads.settle();
  EXPECT_THAT(w.world.journal(), ElementsAre("HandleRewardedAdOpening event received"));
  EXPECT_EQ(manager.heldRewarded(), ad);
  w.rewarded(Kind::Close);
  EXPECT_THAT(w.world.journal(), ElementsAre("HandleRewardedAdClosed event received"));
  EXPECT_FALSE(w.ads.onScreen(AdFormat::Rewarded));
  EXPECT_EQ(manager.heldRewarded(), ad) << "closing requests no new rewarded ad";
}

// What each event of the rewarded ad writes, byte for byte: a failure to show adds the
// network's message directly after the text, or nothing when there is none.
TEST(AdsManager, EachRewardedEventLogsExactlyItsLine) {
  struct Case {
    const char* name;
    ScriptedAdEvent event;
    std::vector<std::string> lines;
  };
  ScriptedAdEvent withMessage = adEvent(Kind::FailShow);
  withMessage.message = "Vídeo indisponível (código 3)";
  const Case cases[] = {
      {"loaded", adEvent(Kind::Loaded), {"HandleRewardedAdLoaded event received"}},
      {"failed to load", adEvent(Kind::FailLoad), {}},
      {"failed to show",
       withMessage,
       {"HandleRewardedAdFailedToShow event received with message: Vídeo indisponível (código 3)"}},
      {"failed to show without a message",
       adEvent(Kind::FailShow),
       {"HandleRewardedAdFailedToShow event received with message: "}},
      {"earned", adEvent(Kind::Earn), {}},
      {"closed", adEvent(Kind::Close), {"HandleRewardedAdClosed event received"}},
  };
  AdsWorld w;
  w.world.load(kManager);
  w.world.frames();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(w.ads.deliver(AdFormat::Rewarded, c.event), std::nullopt);
    EXPECT_EQ(w.world.journal(), c.lines);
  }
  EXPECT_THAT(w.world.errors(), IsEmpty());
}

// At the automatic pace the network answers on its own thread while the game's frames run: the
// load, then the opening, the reward and the close of the shown ad. The cover pass reads IDS on
// the frame thread as the reward writes it on the network's.
TEST(AdsManager, TheRewardArrivesOnTheNetworksThreadWhileFramesRun) {
  AdsWorld w(HouseAds::Pace::Automatic);
  std::string blocks;
  std::string covers;
  for (int k = 1; k <= kAdSlots; ++k) {
    blocks += std::string(k == 1 ? "" : ", ") + "\"Covers/Lock" + std::to_string(k) + "\"";
    covers += std::string(k == 1 ? "" : ", ") + R"({"name": "Lock)" + std::to_string(k) + "\"}";
  }
  w.world.load(R"({"objects": [{"name": "Covers", "children": [)" + covers +
               R"(]}, {"name": "Ads", "components": [{"type": "AdsManager"},
                  {"type": "AnunciosSeleçao", "fields": {"Blocks": [)" +
               blocks + "]}}]}]}");
  const auto& manager = w.world.component<AdsManager>("Ads");
  w.world.frames();
  for (int frame = 0; frame < 1'000'000 && !manager.heldRewarded()->isLoaded(); ++frame)
    w.world.frames();
  ASSERT_TRUE(manager.heldRewarded()->isLoaded());
  call(w.world, "Ads:AnunciosSeleçao.SetQualCar5");
  call(w.world, "Ads:AdsManager.ShowRewarded");
  const SceneObject cover = w.world.object("Covers/Lock5");
  for (int frame = 0; frame < 1'000'000 && cover.activeSelf(); ++frame) w.world.frames();
  EXPECT_FALSE(cover.activeSelf());
  w.ads.settle();
  EXPECT_THAT(w.world.journal(), ElementsAre("HandleRewardedAdLoaded event received",
                                             "HandleRewardedAdOpening event received",
                                             "HandleRewardedAdClosed event received"));
  EXPECT_THAT(w.world.errors(), IsEmpty());
}

TEST(AdsManager, InstanceHoldsTheFirstActiveManagerAndLooksAgainOnlyOnceItIsDestroyed) {
  AdsWorld w;
  w.world.load(R"({"objects": [
    {"name": "Off", "components": [{"type": "AdsManager", "enabled": false}]},
    {"name": "Hidden", "active": false, "components": [{"type": "AdsManager"}]},
    {"name": "First", "components": [{"type": "AdsManager"}]},
    {"name": "Second", "components": [{"type": "AdsManager"}]}]})");
  auto* first = &w.world.component<AdsManager>("First");
  auto* second = &w.world.component<AdsManager>("Second");
  EXPECT_EQ(AdsManager::Instance(w.world.scene()), first);
  w.world.object("Second").setActive(false);
  w.world.object("First").setActive(false);
  EXPECT_EQ(AdsManager::Instance(w.world.scene()), first) << "held, though now inactive";
  w.world.object("Second").setActive(true);
  w.world.object("First").destroy();
  w.world.frames();
  EXPECT_EQ(AdsManager::Instance(w.world.scene()), second);
  w.world.object("Second").destroy();
  w.world.frames();
  EXPECT_EQ(AdsManager::Instance(w.world.scene()), nullptr) << "only inactive ones are left";
}

TEST(AdsManager, InstanceIsNoneWithoutAManager) {
  AdsWorld w;
  w.world.load(R"({"objects": [{"name": "Street"}]})");
  EXPECT_EQ(AdsManager::Instance(w.world.scene()), nullptr);
}

// The network keeps the rewarded ad after its manager has gone with its scene: an event that
// arrives then reaches no freed component, yet writes its line, and the reward still unlocks the
// slot chosen before, since an unlock lasts for the whole process.
TEST(AdsManager, AnEventAfterItsManagerWasDestroyedStillLogsAndTheRewardStillLands) {
  AdsWorld w;
  w.world.load(kManager);
  w.world.frames();
  AnunciosSeleçao::QualCar = 5;
  w.rewarded(Kind::Loaded);
  EXPECT_THAT(w.world.journal(), ElementsAre("HandleRewardedAdLoaded event received"));
  w.world.object("Ads").destroy();
  w.world.frames();

  ScriptedAdEvent failShow = adEvent(Kind::FailShow);
  failShow.message = "Sem vídeo";
  ASSERT_EQ(w.ads.deliver(AdFormat::Rewarded, failShow), std::nullopt);
  w.rewarded(Kind::FailLoad);
  w.rewarded(Kind::Earn);
  w.rewarded(Kind::Close);
  EXPECT_THAT(w.world.journal(),
              ElementsAre("HandleRewardedAdFailedToShow event received with message: Sem vídeo",
                          "HandleRewardedAdClosed event received"));
  for (std::int32_t k = 0; k < kAdSlots; ++k)
    EXPECT_EQ(AnunciosSeleçao::IDS[static_cast<std::size_t>(k)].load(), k == 4 ? 1 : 0)
        << "entry " << k;
  EXPECT_THAT(w.world.errors(), IsEmpty());
}

}  // namespace
}  // namespace rodovia::test
