// The ads in the window, against the house ad network at the window's pace, without a window
// (an ImGui context without a renderer): a rewarded video watched to its end earns its reward
// through the network and then closes on its close button, one skipped earlier closes for no
// reward; an interstitial's close button comes after its wait; while a full-screen ad is up the
// game gets no input; a banner takes the clicks on it once it has an ad; while a script plays,
// the part only shows what is on screen.

#include <imgui.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameLog.h"
#include "platform/ads/HouseAds.h"
#include "support/TestWorld.h"
#include "ui/overlays/AdLayout.h"
#include "ui/overlays/AdOverlay.h"

namespace rodovia::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

HouseAdsSettings settings() {
  HouseAdsSettings s;
  s.identifiers = {"house-app:teste", "house-unit:banner:teste", "house-unit:interstitial:teste",
                   "house-unit:rewarded:teste"};
  s.latency = std::chrono::milliseconds(0);
  s.reward = {"moedas", 2};
  s.screens.videoLength = std::chrono::milliseconds(3000);
  s.screens.closeAfter = std::chrono::milliseconds(1000);
  return s;
}

// What reached the rewarded ad's handlers, from the network's thread.
struct Events {
  std::mutex mutex;
  std::vector<std::string> seen;
  void note(std::string what) {
    std::lock_guard lock(mutex);
    seen.push_back(std::move(what));
  }
  void watch(RewardedAd& ad) {
    ad.onAdOpening([this](RewardedAd&, const AdEventArgs&) { note("opening"); });
    ad.onUserEarnedReward([this](RewardedAd&, const Reward& r) {
      note("earned " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    });
    ad.onAdClosed([this](RewardedAd&, const AdEventArgs&) { note("closed"); });
    ad.onAdFailedToShow([this](RewardedAd&, const AdError&) { note("failed to show"); });
  }
  std::vector<std::string> take() {
    std::lock_guard lock(mutex);
    return std::exchange(seen, {});
  }
};

InputEvent mouse(InputEvent::Kind kind, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent plain(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

class Screen {
 public:
  explicit Screen(HouseAds::Pace pace = HouseAds::Pace::OnScreen, bool playerActs = true,
                  const HouseAdsSettings& adSettings = settings())
      : ads(adSettings, log, pace), part(ads, playerActs), context_(ImGui::CreateContext()) {
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DisplaySize = ImVec2(kWidth, kHeight);
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~Screen() { ImGui::DestroyContext(context_); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // A frame of `seconds` in the window: the part's step, then its drawing.
  void frame(double seconds = 0.0) {
    world.runtime.setFrameTime(static_cast<float>(seconds));
    ads.settle();
    part.step(world.runtime);
    ImGui::NewFrame();
    part.draw(kWidth, kHeight);
    ImGui::Render();
  }
  // A press and a release at (x, y): whether the part took each.
  std::pair<bool, bool> click(float x, float y) {
    const bool down = part.handleEvent(mouse(InputEvent::Kind::PointerDown, x, y));
    return {down, part.handleEvent(mouse(InputEvent::Kind::PointerUp, x, y))};
  }
  std::pair<bool, bool> clickButton() {
    const ScreenRect b = adButtonRect(kWidth, kHeight);
    return click(b.x + b.w / 2.0f, b.y + b.h / 2.0f);
  }
  std::vector<std::string> rects() const {
    Overlay::Rects out;
    part.addClickableRects(out);
    std::vector<std::string> names;
    for (const auto& [name, rect] : out) {
      const ScreenRect b = adButtonRect(kWidth, kHeight);
      EXPECT_EQ(rect, wholePixels(b, kWidth, kHeight)) << name;
      names.push_back(name);
    }
    return names;
  }
  // A rewarded ad loaded and shown, its events watched.
  std::shared_ptr<RewardedAd> showRewarded() {
    auto ad = ads.createRewardedAd("house-unit:rewarded:teste");
    events.watch(*ad);
    ad->load(AdRequest{});
    ads.settle();
    EXPECT_TRUE(ad->isLoaded());
    ad->show();
    ads.settle();
    return ad;
  }

  GameLog log;
  HouseAds ads;
  test::TestWorld world;
  AdOverlay part;
  Events events;

 private:
  ::ImGuiContext* context_;
};

TEST(AdOverlay, AVideoEarnsAtItsEndAndClosesOnItsButtonOrIsSkippedForNothing) {
  struct Case {
    const char* name;
    int secondsBeforePress;  // whole seconds of frames after it came up
    std::vector<std::string> buttonBeforePress;
    std::vector<std::string> eventsBeforePress;
  };
  const Case cases[] = {
      {"watched to its end", 3, {"Ad/Close"}, {"opening", "earned moedas 2"}},
      {"skipped a second before its end", 2, {"Ad/Skip"}, {"opening"}},
      {"skipped at once", 0, {"Ad/Skip"}, {"opening"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    auto ad = screen.showRewarded();
    screen.frame();  // it comes up
    EXPECT_TRUE(screen.part.coversGame());
    for (int s = 0; s < c.secondsBeforePress; ++s) screen.frame(1.0);
    EXPECT_EQ(screen.rects(), c.buttonBeforePress);
    EXPECT_EQ(screen.events.take(), c.eventsBeforePress);

    EXPECT_EQ(screen.clickButton(), std::pair(true, true));
    // The close reached the game's handlers before the click was done with.
    EXPECT_THAT(screen.events.take(), ElementsAre("closed"));
    EXPECT_FALSE(screen.ads.onScreen(AdFormat::Rewarded));
    for (int s = 0; s < 5; ++s) screen.frame(1.0);
    EXPECT_THAT(screen.events.take(), IsEmpty()) << "nothing is earned after it has gone";
    EXPECT_FALSE(screen.part.coversGame());
    EXPECT_THAT(screen.rects(), IsEmpty());
  }
}

TEST(AdOverlay, WhileAFullScreenAdIsUpTheGameUnderItGetsNoInput) {
  Screen screen;
  auto ad = screen.showRewarded();
  EXPECT_EQ(screen.click(640, 600), std::pair(false, false)) << "not drawn yet: not there";
  screen.frame();
  EXPECT_EQ(screen.click(640, 600), std::pair(true, true)) << "a click beside the button";
  using Kind = InputEvent::Kind;
  for (Kind kind : {Kind::KeyDown, Kind::KeyUp, Kind::PointerMove, Kind::Text, Kind::Paste})
    EXPECT_TRUE(screen.part.handleEvent(plain(kind))) << static_cast<int>(kind);
  EXPECT_TRUE(screen.ads.onScreen(AdFormat::Rewarded)) << "only the button closes it";
  // A press that slides off the button before it lifts is no click.
  const ScreenRect b = adButtonRect(kWidth, kHeight);
  EXPECT_TRUE(screen.part.handleEvent(mouse(InputEvent::Kind::PointerDown, b.x + 4, b.y + 4)));
  EXPECT_TRUE(screen.part.handleEvent(mouse(InputEvent::Kind::PointerUp, b.x - 40, b.y + 4)));
  EXPECT_TRUE(screen.ads.onScreen(AdFormat::Rewarded));
  screen.clickButton();
  EXPECT_FALSE(screen.part.coversGame()) << "the next click is the game's already";
  EXPECT_EQ(screen.click(640, 600), std::pair(false, false));
  screen.frame();
  EXPECT_FALSE(screen.part.coversGame());
  EXPECT_FALSE(screen.part.handleEvent(plain(InputEvent::Kind::KeyDown)));
}

TEST(AdOverlay, AnInterstitialsCloseButtonComesAfterItsWait) {
  Screen screen;
  auto ad = screen.ads.createInterstitial("house-unit:interstitial:teste");
  ad->load(AdRequest{});
  screen.ads.settle();
  ad->show();
  screen.frame();
  EXPECT_TRUE(screen.part.coversGame());
  EXPECT_THAT(screen.rects(), IsEmpty());
  screen.clickButton();
  screen.frame(0.5);
  EXPECT_TRUE(screen.ads.onScreen(AdFormat::Interstitial)) << "no button to press yet";
  EXPECT_THAT(screen.rects(), IsEmpty());
  screen.frame(0.5);
  EXPECT_THAT(screen.rects(), ElementsAre("Ad/Close"));
  screen.clickButton();
  EXPECT_FALSE(screen.ads.onScreen(AdFormat::Interstitial));
  screen.frame();
  EXPECT_FALSE(screen.part.coversGame());
}

// An ad's words come from the network's settings: a line break or a tab in them is drawn as a
// space, on the card's one line, exactly where the same words with spaces are.
TEST(AdOverlay, ControlCharactersInAnAdsWordsAreDrawnAsSpacesOnItsLine) {
  const auto drawn = [](const std::string& title, const std::string& text) {
    HouseAdsSettings s = settings();
    s.screens.interstitial.title = title;
    s.screens.interstitial.text = text;
    Screen screen(HouseAds::Pace::OnScreen, true, s);
    auto ad = screen.ads.createInterstitial("house-unit:interstitial:teste");
    ad->load(AdRequest{});
    screen.ads.settle();
    ad->show();
    screen.frame();
    std::vector<std::pair<float, float>> vertices;
    for (const ImDrawVert& v : ImGui::GetForegroundDrawList()->VtxBuffer)
      vertices.emplace_back(v.pos.x, v.pos.y);
    return vertices;
  };
  const auto plain = drawn("Concessionária Rodovia", "Vinte carros esperando");
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(drawn("Concessionária\nRodovia", "Vinte\tcarros\resperando"), plain);
}

TEST(AdOverlay, WhileAScriptPlaysItOnlyShowsWhatIsOnScreen) {
  Screen screen(HouseAds::Pace::Scripted, false);
  auto ad = screen.ads.createRewardedAd("house-unit:rewarded:teste");
  screen.events.watch(*ad);
  ad->load(AdRequest{});
  ASSERT_EQ(screen.ads.deliver(AdFormat::Rewarded, {ScriptedAdEvent::Kind::Loaded, {}, {}, 0}),
            std::nullopt);
  ad->show();
  screen.ads.settle();
  screen.frame();
  for (int s = 0; s < 5; ++s) screen.frame(1.0);
  EXPECT_TRUE(screen.part.coversGame());
  EXPECT_THAT(screen.rects(), IsEmpty());
  screen.clickButton();
  EXPECT_THAT(screen.events.take(), ElementsAre("opening")) << "the script earns and closes";
  EXPECT_TRUE(screen.ads.onScreen(AdFormat::Rewarded));
}

TEST(AdOverlay, ABannerTakesTheClicksOnItOnceItHasAnAd) {
  Screen screen(HouseAds::Pace::Scripted);
  auto banner =
      screen.ads.createBanner("house-unit:banner:teste", AdSize::banner(), AdPosition::Top);
  banner->load(AdRequest{});
  banner->show();
  screen.frame();
  EXPECT_EQ(screen.click(640, 25), std::pair(false, false)) << "no ad yet: nothing drawn there";
  ASSERT_EQ(screen.ads.deliver(AdFormat::Banner, {ScriptedAdEvent::Kind::Loaded, {}, {}, 0}),
            std::nullopt);
  screen.frame();
  EXPECT_EQ(screen.click(640, 25), std::pair(true, true));
  EXPECT_EQ(screen.click(481, 49), std::pair(true, true)) << "its bottom-left corner";
  EXPECT_EQ(screen.click(640, 51), std::pair(false, false)) << "under it";
  EXPECT_EQ(screen.click(470, 25), std::pair(false, false)) << "beside it";
  EXPECT_FALSE(screen.part.coversGame());
  banner->hide();
  screen.frame();
  EXPECT_EQ(screen.click(640, 25), std::pair(false, false));
}

}  // namespace
}  // namespace rodovia::ui
