// The house ad network: loads answered after the configured latency with fill or the no-fill
// failure, rewarded events on the network's own thread, what is on screen, the scripted pace of
// headless runs, and its configuration file.

#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameLog.h"
#include "platform/ads/HouseAds.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Kind = ScriptedAdEvent::Kind;

HouseAdsSettings settings(double fill = 1.0, double showFailure = 0.0) {
  HouseAdsSettings s;
  s.identifiers = {"house-app:teste", "house-unit:banner:teste", "house-unit:interstitial:teste",
                   "house-unit:rewarded:teste"};
  s.latency = std::chrono::milliseconds(0);
  s.showTime = std::chrono::milliseconds(0);
  s.fill = fill;
  s.noFillMessage = "Sem anúncio";
  s.showFailure = showFailure;
  s.showFailureMessage = "Falhou";
  s.reward = {"moedas", 5};
  return s;
}

// What reached a rewarded ad's handlers, and on which thread.
struct Events {
  std::mutex mutex;
  std::vector<std::string> seen;
  std::vector<std::thread::id> threads;

  void note(std::string what) {
    std::lock_guard lock(mutex);
    seen.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
  void watch(RewardedAd& ad) {
    ad.onAdLoaded([this](RewardedAd&, const AdEventArgs&) { note("loaded"); });
    ad.onAdFailedToLoad(
        [this](RewardedAd&, const LoadAdError& e) { note("failed to load: " + e.message); });
    ad.onAdOpening([this](RewardedAd&, const AdEventArgs&) { note("opening"); });
    ad.onAdFailedToShow([this](RewardedAd&, const AdError& e) {
      note("failed to show: " + e.message.value_or("(none)"));
    });
    ad.onUserEarnedReward([this](RewardedAd&, const Reward& r) {
      note("earned " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    });
    ad.onAdClosed([this](RewardedAd&, const AdEventArgs&) { note("closed"); });
  }
  std::vector<std::string> take() {
    std::lock_guard lock(mutex);
    return std::exchange(seen, {});
  }
};

TEST(HouseAds, ALoadIsAnsweredOnTheNetworksThreadWithAnAdOrWhyNot) {
  struct Case {
    const char* name;
    double fill;
    const char* unit;
    std::vector<std::string> events;
    bool loaded;
  };
  const Case cases[] = {
      {"filled", 1.0, "house-unit:rewarded:teste", {"loaded"}, true},
      {"no fill", 0.0, "house-unit:rewarded:teste", {"failed to load: Sem anúncio"}, false},
      {"a unit of another format",
       1.0,
       "house-unit:banner:teste",
       {"failed to load: the ad unit \"house-unit:banner:teste\" serves no rewarded ads"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameLog log;
    HouseAds ads(settings(c.fill), log, HouseAds::Pace::Automatic);
    Events events;
    auto ad = ads.createRewardedAd(c.unit);
    events.watch(*ad);
    EXPECT_FALSE(ad->isLoaded());
    ad->load(AdRequest{});
    ads.settle();
    EXPECT_EQ(events.take(), c.events);
    EXPECT_EQ(ad->isLoaded(), c.loaded);
    EXPECT_EQ(ads.heldLoaded(AdFormat::Rewarded), c.loaded);
    for (std::thread::id id : events.threads) EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(HouseAds, AShownRewardedAdOpensEarnsAndClosesOrFailsToShow) {
  struct Case {
    double showFailure;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{0.0, {"opening", "earned moedas 5", "closed"}},
                        Case{1.0, {"failed to show: Falhou"}}}) {
    SCOPED_TRACE(c.showFailure);
    GameLog log;
    HouseAds ads(settings(1.0, c.showFailure), log, HouseAds::Pace::Automatic);
    Events events;
    auto ad = ads.createRewardedAd("house-unit:rewarded:teste");
    events.watch(*ad);
    ad->load(AdRequest{});
    ads.settle();
    events.take();
    ad->show();
    EXPECT_FALSE(ad->isLoaded()) << "shown: loaded no more";
    ads.settle();
    EXPECT_EQ(events.take(), c.events);
    EXPECT_FALSE(ads.onScreen(AdFormat::Rewarded));
    ad->show();
    ads.settle();
    EXPECT_THAT(events.take(), ElementsAre("failed to show: the ad has not loaded"));
  }
}

TEST(HouseAds, BannersStayOnScreenUntilHiddenOrDestroyedWhoeverHoldsThem) {
  GameLog log;
  HouseAds ads(settings(), log, HouseAds::Pace::Scripted);
  auto first = ads.createBanner("house-unit:banner:teste", AdSize::banner(), AdPosition::Top);
  first->show();
  auto second = ads.createBanner("house-unit:banner:teste", AdSize::banner(), AdPosition::Top);
  EXPECT_TRUE(ads.onScreen(AdFormat::Banner)) << "the first stays when a second is created";
  second->hide();
  EXPECT_TRUE(ads.onScreen(AdFormat::Banner));
  first.reset();  // the game lets go of it; the network keeps what is on screen
  EXPECT_TRUE(ads.onScreen(AdFormat::Banner));
  second->show();
  second->destroy();
  second->show();
  EXPECT_TRUE(ads.onScreen(AdFormat::Banner)) << "the first is still up";
  EXPECT_EQ(ads.heldLoaded(AdFormat::Banner), false);
  ASSERT_EQ(ads.deliver(AdFormat::Banner, {Kind::Loaded, {}, {}, 0}), std::nullopt);
  EXPECT_EQ(ads.heldLoaded(AdFormat::Banner), false) << "a destroyed banner loads no more";
}

// Each banner keeps the size and position it was requested with, for whatever draws it: the
// one created last, and those on screen in the order they were shown.
TEST(HouseAds, EachBannerKeepsTheSizeAndPositionItWasRequestedWith) {
  GameLog log;
  HouseAds ads(settings(), log, HouseAds::Pace::Scripted);
  EXPECT_EQ(ads.heldBannerPlacement(), std::nullopt);
  EXPECT_THAT(ads.bannersOnScreen(), IsEmpty());
  auto top = ads.createBanner("house-unit:banner:teste", AdSize::banner(), AdPosition::Top);
  auto wide = ads.createBanner("house-unit:banner:teste", {728, 90}, AdPosition::Bottom);
  auto placed = [](const HouseAds::BannerPlacement& p) {
    return std::to_string(p.size.width) + "x" + std::to_string(p.size.height) +
           (p.position == AdPosition::Top ? " top" : " bottom");
  };
  ASSERT_NE(ads.heldBannerPlacement(), std::nullopt);
  EXPECT_EQ(placed(*ads.heldBannerPlacement()), "728x90 bottom");
  wide->show();
  top->show();
  std::vector<std::string> shown;
  for (const auto& p : ads.bannersOnScreen()) shown.push_back(placed(p));
  EXPECT_THAT(shown, ElementsAre("728x90 bottom", "320x50 top"));
  wide->hide();
  shown.clear();
  for (const auto& p : ads.bannersOnScreen()) shown.push_back(placed(p));
  EXPECT_THAT(shown, ElementsAre("320x50 top"));
}

TEST(HouseAds, AtTheScriptedPaceOnlyTheScriptAnswersAndOnlyForTheAdHeldNow) {
  GameLog log;
  HouseAds ads(settings(), log, HouseAds::Pace::Scripted);
  EXPECT_THAT(ads.deliver(AdFormat::Rewarded, {Kind::Loaded, {}, {}, 0}),
              testing::Optional(HasSubstr("no rewarded ad")));
  Events older;
  Events newer;
  auto first = ads.createRewardedAd("house-unit:rewarded:teste");
  older.watch(*first);
  first->load(AdRequest{});
  auto second = ads.createRewardedAd("house-unit:rewarded:teste");
  newer.watch(*second);
  second->load(AdRequest{});
  ads.settle();
  EXPECT_THAT(older.take(), IsEmpty()) << "nothing happens by itself";
  ASSERT_EQ(ads.deliver(AdFormat::Rewarded, {Kind::Loaded, {}, {}, 0}), std::nullopt);
  EXPECT_THAT(older.take(), IsEmpty());
  EXPECT_THAT(newer.take(), ElementsAre("loaded"));
  second->show();
  ads.settle();
  EXPECT_THAT(newer.take(), ElementsAre("opening"));
  EXPECT_TRUE(ads.onScreen(AdFormat::Rewarded));
  ASSERT_EQ(ads.deliver(AdFormat::Rewarded, {Kind::Earn, {}, "chave", 0}), std::nullopt);
  ASSERT_EQ(ads.deliver(AdFormat::Rewarded, {Kind::Close, {}, {}, 0}), std::nullopt);
  EXPECT_THAT(newer.take(), ElementsAre("earned chave 0", "closed"));
  EXPECT_FALSE(ads.onScreen(AdFormat::Rewarded));
}

// The window's pace: loads and shows are answered by the network, but a full-screen ad stays up
// until it is closed, and a video earns only when the window says it has played to its end.
TEST(HouseAds, AtTheOnScreenPaceAdsStayUpUntilClosedAndVideosEarnWhenWatched) {
  GameLog log;
  HouseAds ads(settings(), log, HouseAds::Pace::OnScreen);
  Events events;
  auto video = ads.createRewardedAd("house-unit:rewarded:teste");
  events.watch(*video);
  video->load(AdRequest{});
  ads.settle();
  EXPECT_THAT(events.take(), ElementsAre("loaded"));
  EXPECT_EQ(ads.fullScreenAd(), std::nullopt);
  video->show();
  ads.settle();
  EXPECT_THAT(events.take(), ElementsAre("opening")) << "no earning or closing by itself";
  EXPECT_TRUE(ads.onScreen(AdFormat::Rewarded));
  const auto up = ads.fullScreenAd();
  ASSERT_NE(up, std::nullopt);
  EXPECT_EQ(up->format, AdFormat::Rewarded);

  EXPECT_FALSE(ads.earnReward(up->showing + 1)) << "another showing";
  EXPECT_THAT(events.take(), IsEmpty());
  EXPECT_TRUE(ads.earnReward(up->showing));
  EXPECT_THAT(events.take(), ElementsAre("earned moedas 5"));
  ASSERT_EQ(ads.deliver(AdFormat::Rewarded, {Kind::Close, {}, {}, 0}), std::nullopt);
  EXPECT_THAT(events.take(), ElementsAre("closed"));
  EXPECT_EQ(ads.fullScreenAd(), std::nullopt);
  EXPECT_FALSE(ads.earnReward(up->showing)) << "gone from the screen: nothing to earn";
  EXPECT_THAT(events.take(), IsEmpty());
}

TEST(HouseAds, AWatchHearsEveryDeliveryAsAScriptWouldGiveItBeforeTheHandlersRunFromTheFirst) {
  struct Case {
    double fill;
    double showFailure;
    std::vector<std::string> told;  // format, event, message or reward; and what the game had
  };
  const Case cases[] = {
      // The show's opening reaches the game (its first event after the show) untold.
      {1.0,
       0.0,
       {"banner loaded (game saw 0)", "rewarded loaded (game saw 0)",
        "rewarded earn moedas 5 (game saw 1)", "rewarded close (game saw 2)"}},
      {0.0,
       0.0,
       {"banner fail-load (game saw 0)", "rewarded fail-load (game saw 0)",
        "rewarded fail-show the ad has not loaded (game saw 0)"}},
      {1.0,
       1.0,
       {"banner loaded (game saw 0)", "rewarded loaded (game saw 0)",
        "rewarded fail-show Falhou (game saw 0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill + c.showFailure);
    GameLog log;
    HouseAds ads(settings(c.fill, c.showFailure), log, HouseAds::Pace::OnScreen);
    Events events;
    std::vector<std::string> told;
    // Delivered before the watch is set: told to it first, when it is.
    auto banner = ads.createBanner("house-unit:banner:teste", AdSize::banner(), AdPosition::Top);
    banner->load(AdRequest{});
    ads.settle();
    ads.watchDeliveries([&](AdFormat format, const ScriptedAdEvent& e) {
      static const char* const kFormats[] = {"banner", "interstitial", "rewarded"};
      static const char* const kKinds[] = {"loaded", "fail-load", "fail-show", "earn", "close"};
      std::string line =
          std::string(kFormats[static_cast<int>(format)]) + " " + kKinds[static_cast<int>(e.kind)];
      if (e.message && e.kind == Kind::FailShow) line += " " + *e.message;
      if (e.kind == Kind::Earn)
        line += " " + e.rewardType + " " + std::to_string(static_cast<int>(e.rewardAmount));
      std::lock_guard lock(events.mutex);
      told.push_back(line + " (game saw " + std::to_string(events.seen.size()) + ")");
    });
    auto video = ads.createRewardedAd("house-unit:rewarded:teste");
    events.watch(*video);
    video->load(AdRequest{});
    ads.settle();
    events.take();  // the handlers' count starts again from the show
    video->show();
    ads.settle();
    if (const auto up = ads.fullScreenAd()) {
      ads.earnReward(up->showing);
      ads.deliver(AdFormat::Rewarded, {Kind::Close, {}, {}, 0});  // the window's close
    }
    ads.settle();
    EXPECT_EQ(told, c.told);
  }
}

TEST(HouseAds, TheFullScreenAdOnTopIsTheOneShownLast) {
  GameLog log;
  HouseAds ads(settings(), log, HouseAds::Pace::OnScreen);
  auto interstitial = ads.createInterstitial("house-unit:interstitial:teste");
  auto video = ads.createRewardedAd("house-unit:rewarded:teste");
  auto banner = ads.createBanner("house-unit:banner:teste", AdSize::banner(), AdPosition::Top);
  interstitial->load(AdRequest{});
  video->load(AdRequest{});
  ads.settle();
  interstitial->show();
  banner->show();
  ads.settle();
  const auto first = ads.fullScreenAd();
  ASSERT_NE(first, std::nullopt);
  EXPECT_EQ(first->format, AdFormat::Interstitial) << "banners are not full-screen";
  EXPECT_TRUE(ads.onScreen(AdFormat::Interstitial)) << "it stays up";
  video->show();
  ads.settle();
  const auto second = ads.fullScreenAd();
  ASSERT_NE(second, std::nullopt);
  EXPECT_EQ(second->format, AdFormat::Rewarded);
  EXPECT_NE(second->showing, first->showing);
  ASSERT_EQ(ads.deliver(AdFormat::Rewarded, {Kind::Close, {}, {}, 0}), std::nullopt);
  ASSERT_NE(ads.fullScreenAd(), std::nullopt);
  EXPECT_EQ(ads.fullScreenAd()->showing, first->showing);
}

TEST(HouseAds, AtTheOnScreenPaceAShowFailsAsConfigured) {
  GameLog log;
  HouseAds ads(settings(1.0, 1.0), log, HouseAds::Pace::OnScreen);
  Events events;
  auto video = ads.createRewardedAd("house-unit:rewarded:teste");
  events.watch(*video);
  video->load(AdRequest{});
  ads.settle();
  events.take();
  video->show();
  ads.settle();
  EXPECT_THAT(events.take(), ElementsAre("failed to show: Falhou"));
  EXPECT_EQ(ads.fullScreenAd(), std::nullopt);
}

// The window draws a banner only once it has an ad: shown and loaded, and not destroyed.
TEST(HouseAds, OnlyBannersWithAnAdAreThereToDraw) {
  GameLog log;
  HouseAds ads(settings(), log, HouseAds::Pace::Scripted);
  auto banner = ads.createBanner("house-unit:banner:teste", AdSize::banner(), AdPosition::Top);
  banner->load(AdRequest{});
  banner->show();
  EXPECT_EQ(ads.bannersOnScreen().size(), 1u);
  EXPECT_THAT(ads.bannersWithAds(), IsEmpty()) << "on screen, not loaded";
  ASSERT_EQ(ads.deliver(AdFormat::Banner, {Kind::Loaded, {}, {}, 0}), std::nullopt);
  EXPECT_EQ(ads.bannersWithAds().size(), 1u);
  banner->hide();
  EXPECT_THAT(ads.bannersWithAds(), IsEmpty()) << "hidden";
  banner->show();
  EXPECT_EQ(ads.bannersWithAds().size(), 1u);
  banner->destroy();
  EXPECT_THAT(ads.bannersWithAds(), IsEmpty()) << "destroyed";
}

TEST(HouseAds, AnInterstitialIsOnScreenFromItsShowUntilItCloses) {
  GameLog log;
  HouseAds ads(settings(), log, HouseAds::Pace::Scripted);
  auto ad = ads.createInterstitial("house-unit:interstitial:teste");
  ad->load(AdRequest{});
  ad->show();
  EXPECT_FALSE(ads.onScreen(AdFormat::Interstitial)) << "not loaded, not shown";
  ASSERT_EQ(ads.deliver(AdFormat::Interstitial, {Kind::Loaded, {}, {}, 0}), std::nullopt);
  EXPECT_TRUE(ad->isLoaded());
  ad->show();
  EXPECT_TRUE(ads.onScreen(AdFormat::Interstitial));
  EXPECT_FALSE(ad->isLoaded());
  ASSERT_EQ(ads.deliver(AdFormat::Interstitial, {Kind::Close, {}, {}, 0}), std::nullopt);
  EXPECT_FALSE(ads.onScreen(AdFormat::Interstitial));
}

TEST(HouseAds, AHandlerThatThrowsIsReportedAndTheNextOneStillRuns) {
  GameLog log;
  HouseAds ads(settings(), log, HouseAds::Pace::Scripted);
  auto ad = ads.createRewardedAd("house-unit:rewarded:teste");
  ad->onAdLoaded([](RewardedAd&, const AdEventArgs&) { throw std::runtime_error("boom"); });
  Events events;
  events.watch(*ad);
  ASSERT_EQ(ads.deliver(AdFormat::Rewarded, {Kind::Loaded, {}, {}, 0}), std::nullopt);
  EXPECT_THAT(events.take(), ElementsAre("loaded"));
  const auto lines = log.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_THAT(lines[0].text, HasSubstr("a rewarded ad's handler failed: boom"));
}

TEST(HouseAds, InitialisationCompletesOnTheNetworksThread) {
  GameLog log;
  HouseAds ads(settings(), log, HouseAds::Pace::Automatic);
  std::mutex mutex;
  std::optional<std::thread::id> thread;
  bool ready = false;
  ads.initialize([&](const InitializationStatus& status) {
    std::lock_guard lock(mutex);
    thread = std::this_thread::get_id();
    ready = status.ready;
  });
  ads.settle();
  std::lock_guard lock(mutex);
  EXPECT_TRUE(ready);
  ASSERT_TRUE(thread.has_value());
  EXPECT_NE(*thread, std::this_thread::get_id());
}

TEST(HouseAdsConfig, TheCommittedConfigurationReads) {
  auto read = readHouseAdsConfig(std::string(RODOVIA_SOURCE_DIR) + "/config/ads.json");
  ASSERT_TRUE(std::holds_alternative<HouseAdsSettings>(read)) << std::get<std::string>(read);
  const AdIdentifiers& ids = std::get<HouseAdsSettings>(read).identifiers;
  EXPECT_TRUE(isHouseAdUnit(ids.banner, "banner"));
  EXPECT_TRUE(isHouseAdUnit(ids.interstitial, "interstitial"));
  EXPECT_TRUE(isHouseAdUnit(ids.rewarded, "rewarded"));
  EXPECT_TRUE(ids.application.starts_with("house-app:"));
}

TEST(HouseAdsConfig, ABadFileNamesWhereAndWhatWasExpected) {
  const std::string ids =
      R"("application": "house-app:a", "banner": "house-unit:banner:b", )"
      R"("interstitial": "house-unit:interstitial:c", "rewarded": "house-unit:rewarded:d")";
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"{", "ads.json: not JSON: "},
      {"[]", "ads.json: expected an object at the top, found an array"},
      {R"({"application": "house-app:a"})",
       "ads.json: /banner: missing; expected a banner ad unit"},
      {"{" + ids + R"(, "colour": 1})", "ads.json: /colour: unknown key; expected one of"},
      {R"({"application": "ca-app-pub-1~2", "banner": "x", "interstitial": "y", "rewarded": "z"})",
       R"(ads.json: /application: expected an application id "house-app:NAME", found "ca-app-pub-1~2")"},
      {R"({"application": "house-app:a", "banner": "house-unit:interstitial:b", "interstitial": "y", "rewarded": "z"})",
       R"(/banner: expected a banner ad unit "house-unit:banner:NAME", found "house-unit:interstitial:b")"},
      {R"({"application": "house-app:A B", "banner": "x", "interstitial": "y", "rewarded": "z"})",
       "/application: expected an application id"},
      {"{" + ids + R"(, "network": {"fill": 1.5}})",
       "ads.json: /network/fill: expected a number from 0 to 1, found 1.5"},
      {"{" + ids + R"(, "network": {"latencyMs": -1}})",
       "/network/latencyMs: expected a whole number"},
      {"{" + ids + R"(, "network": {"reward": {"amount": "um"}}})",
       R"(/network/reward/amount: expected a number, found "um")"},
      // Numbers beyond what any value holds are the file's fault too, said in its name.
      {"{" + ids + R"(, "network": {"latencyMs": 1e999}})", "ads.json: not JSON: "},
      {"{" + ids + R"(, "network": {"showMs": -1e999}})", "ads.json: not JSON: "},
      {"{" + ids + R"(, "network": {"latencyMs": 18446744073709551615}})",
       "/network/latencyMs: expected a whole number"},
      {"{" + ids + R"(, "network": {"latencyMs": 1e300}})",
       "/network/latencyMs: expected a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = parseHouseAdsConfig(c.text, "ads.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_THAT(std::get<std::string>(read), HasSubstr(c.message));
  }
  SceneFolder folder;
  EXPECT_THAT(std::get<std::string>(readHouseAdsConfig(folder.path() / "missing.json")),
              HasSubstr("missing.json: cannot read: No such file or directory"));
  std::ofstream(folder.path() / "big.json") << std::string(kMaxAdsConfigBytes + 1, ' ');
  EXPECT_THAT(std::get<std::string>(readHouseAdsConfig(folder.path() / "big.json")),
              HasSubstr("a configuration holds at most"));
  auto fine = parseHouseAdsConfig("{" + ids + R"(, "network": {"fill": 0.25, "latencyMs": 10}})",
                                  "ads.json");
  ASSERT_TRUE(std::holds_alternative<HouseAdsSettings>(fine));
  EXPECT_EQ(std::get<HouseAdsSettings>(fine).fill, 0.25);
  EXPECT_EQ(std::get<HouseAdsSettings>(fine).latency, std::chrono::milliseconds(10));
}

TEST(HouseAdsConfig, TheScreensTakeCardsAndTimesAndRefuseWhatTheyCannotShow) {
  const std::string ids =
      R"("application": "house-app:a", "banner": "house-unit:banner:b", )"
      R"("interstitial": "house-unit:interstitial:c", "rewarded": "house-unit:rewarded:d")";
  auto read = parseHouseAdsConfig(
      "{" + ids +
          R"(, "screens": {"videoMs": 1500, "closeAfterMs": 0, )"
          R"("banner": {"title": "Posto", "color": [1, 0, 0.5], "text": "Gasolina"}, )"
          R"("rewarded": {"color": [0, 0.5, 1, 0.5]}}})",
      "ads.json");
  ASSERT_TRUE(std::holds_alternative<HouseAdsSettings>(read)) << std::get<std::string>(read);
  const AdScreens& screens = std::get<HouseAdsSettings>(read).screens;
  EXPECT_EQ(screens.videoLength, std::chrono::milliseconds(1500));
  EXPECT_EQ(screens.closeAfter, std::chrono::milliseconds(0));
  EXPECT_EQ(screens.banner.title, "Posto");
  EXPECT_EQ(screens.banner.text, "Gasolina");
  EXPECT_THAT(screens.banner.color, ElementsAre(1.0f, 0.0f, 0.5f, 1.0f)) << "opaque unless told";
  EXPECT_THAT(screens.rewarded.color, ElementsAre(0.0f, 0.5f, 1.0f, 0.5f));
  EXPECT_EQ(screens.rewarded.title, AdScreens{}.rewarded.title)
      << "a key not given keeps its default";
  EXPECT_EQ(screens.interstitial.title, AdScreens{}.interstitial.title);

  struct Case {
    const char* screens;
    const char* message;
  };
  const Case cases[] = {
      {R"([])", "ads.json: /screens: expected an object, found an array"},
      {R"({"videoMs": 1.5})", "/screens/videoMs: expected a whole number of milliseconds"},
      {R"({"closeAfterMs": 600001})", "/screens/closeAfterMs: expected a whole number"},
      {R"({"popup": {}})", "/screens/popup: unknown key; expected one of"},
      {R"({"banner": {"colour": [1, 1, 1]}})", "/screens/banner/colour: unknown key"},
      {R"({"banner": {"color": [1, 1]}})", "/screens/banner/color: expected [r, g, b] or"},
      {R"({"banner": {"color": "#ff0000"}})", "/screens/banner/color: expected [r, g, b] or"},
      {R"({"interstitial": {"color": [1, 2, 0]}})",
       "/screens/interstitial/color/1: expected a number from 0 to 1, found 2"},
      {R"({"rewarded": {"title": 7}})", "/screens/rewarded/title: expected a text, found 7"},
      {R"({"rewarded": "vídeo"})", "/screens/rewarded: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screens);
    auto bad = parseHouseAdsConfig("{" + ids + R"(, "screens": )" + c.screens + "}", "ads.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(bad));
    EXPECT_THAT(std::get<std::string>(bad), HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace rodovia::test
