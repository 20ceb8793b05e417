// The rules of a full-screen ad in the window, without one: an interstitial's close button
// comes after its wait; a rewarded video earns its reward once, at its end, and only then
// offers its close button; skipping it earlier closes it for no reward, whatever time passes
// after. And where the ads go in windows of several sizes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/overlays/AdCountdown.h"
#include "ui/overlays/AdLayout.h"

namespace rodovia::ui {
namespace {

using Kind = AdCountdown::Kind;
using Phase = AdCountdown::Phase;
using Press = AdCountdown::Press;
using Seconds = AdCountdown::Seconds;

// One thing that happens to the ad: time passing (seconds >= 0) or a press (seconds < 0), and
// what follows from it.
struct Step {
  double seconds;
  bool earnedNow;  // advance: its answer
  Press pressed;   // press: its answer
  Phase phase;     // after it
  int shown;       // the whole seconds the screen shows after it
};
constexpr double kPress = -1.0;

struct Countdown {
  const char* name;
  Kind kind;
  double length;
  std::vector<Step> steps;
  bool earned;  // at the end
};

TEST(AdCountdown, VideosEarnOnceAtTheirEndAndCloseButtonsComeAfterTheWait) {
  const Countdown cases[] = {
      {"a video watched to its end, then closed",
       Kind::Rewarded,
       3.0,
       {{0.5, false, Press::Nothing, Phase::Playing, 3},
        {1.0, false, Press::Nothing, Phase::Playing, 2},
        {1.4, false, Press::Nothing, Phase::Playing, 1},
        {0.1, true, Press::Nothing, Phase::Closable, 0},
        {5.0, false, Press::Nothing, Phase::Closable, 0},
        {kPress, false, Press::Closed, Phase::Closed, 0},
        {kPress, false, Press::Nothing, Phase::Closed, 0}},
       true},
      {"a video skipped earns nothing, however long it stays",
       Kind::Rewarded,
       3.0,
       {{2.0, false, Press::Nothing, Phase::Playing, 1},
        {kPress, false, Press::Skipped, Phase::Closed, 1},
        {10.0, false, Press::Nothing, Phase::Closed, 1},
        {kPress, false, Press::Nothing, Phase::Closed, 1}},
       false},
      {"one long frame past the end earns once",
       Kind::Rewarded,
       2.0,
       {{30.0, true, Press::Nothing, Phase::Closable, 0},
        {1.0, false, Press::Nothing, Phase::Closable, 0}},
       true},
      {"a clock that runs backwards moves nothing",
       Kind::Rewarded,
       2.0,
       {{-0.5, false, Press::Nothing, Phase::Playing, 2},
        {1.5, false, Press::Nothing, Phase::Playing, 1}},
       false},
      {"an interstitial has no button while it waits",
       Kind::Interstitial,
       3.0,
       {{kPress, false, Press::Nothing, Phase::Waiting, 3},
        {2.5, false, Press::Nothing, Phase::Waiting, 1},
        {kPress, false, Press::Nothing, Phase::Waiting, 1},
        {0.5, false, Press::Nothing, Phase::Closable, 0},
        {kPress, false, Press::Closed, Phase::Closed, 0}},
       false},
  };
  for (const Countdown& c : cases) {
    SCOPED_TRACE(c.name);
    AdCountdown ad(c.kind, Seconds(c.length));
    EXPECT_EQ(ad.phase(), c.kind == Kind::Rewarded ? Phase::Playing : Phase::Waiting);
    EXPECT_FALSE(ad.earned());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      if (s.seconds == kPress) {
        EXPECT_EQ(ad.press(), s.pressed);
      } else {
        EXPECT_EQ(ad.advance(Seconds(s.seconds)), s.earnedNow);
      }
      EXPECT_EQ(ad.phase(), s.phase);
      EXPECT_EQ(ad.secondsShown(), s.shown);
      EXPECT_EQ(ad.hasButton(), s.phase == Phase::Playing || s.phase == Phase::Closable);
    }
    EXPECT_EQ(ad.earned(), c.earned);
  }
}

TEST(AdCountdown, ProgressRunsFromNothingToAllOfIt) {
  AdCountdown video(Kind::Rewarded, Seconds(4.0));
  EXPECT_DOUBLE_EQ(video.progress(), 0.0);
  video.advance(Seconds(1.0));
  EXPECT_DOUBLE_EQ(video.progress(), 0.25);
  EXPECT_DOUBLE_EQ(video.left().count(), 3.0);
  video.advance(Seconds(9.0));
  EXPECT_DOUBLE_EQ(video.progress(), 1.0);
  EXPECT_DOUBLE_EQ(video.left().count(), 0.0);
  // A video of no length is over at its first step.
  AdCountdown none(Kind::Rewarded, Seconds(0.0));
  EXPECT_DOUBLE_EQ(none.progress(), 1.0);
  EXPECT_TRUE(none.advance(Seconds(0.0)));
  EXPECT_EQ(none.phase(), Phase::Closable);
}

TEST(AdLayout, BannersTakeTheirSizeOnTheReferenceScreenScaledToTheWindow) {
  struct Case {
    AdSize size;
    AdPosition position;
    int width;
    int height;
    ScreenRect rect;
  };
  const Case cases[] = {
      {AdSize::banner(), AdPosition::Top, 1280, 720, {480, 0, 320, 50}},
      {AdSize::banner(), AdPosition::Top, 640, 360, {240, 0, 160, 25}},
      {AdSize::banner(), AdPosition::Bottom, 640, 360, {240, 335, 160, 25}},
      // The smaller of the two scales: a wide window keeps the banner at 1:1, centred.
      {AdSize::banner(), AdPosition::Top, 1920, 720, {800, 0, 320, 50}},
      {{728, 90}, AdPosition::Top, 2560, 1440, {552, 0, 1456, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width) + " in " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    const ScreenRect r = bannerRect(c.size, c.position, c.width, c.height);
    EXPECT_FLOAT_EQ(r.x, c.rect.x);
    EXPECT_FLOAT_EQ(r.y, c.rect.y);
    EXPECT_FLOAT_EQ(r.w, c.rect.w);
    EXPECT_FLOAT_EQ(r.h, c.rect.h);
  }
}

TEST(AdLayout, TheButtonSitsInTheTopRightCornerInsideTheWindow) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{640, 360}, std::pair{800, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const ScreenRect b = adButtonRect(w, h);
    const float s = uiScale(w, h);
    EXPECT_FLOAT_EQ(b.x + b.w, static_cast<float>(w) - 24.0f * s);
    EXPECT_FLOAT_EQ(b.y, 24.0f * s);
    EXPECT_FLOAT_EQ(b.w, 160.0f * s);
    const ScreenRect bar = adProgressRect(w, h);
    EXPECT_GE(bar.x, 0.0f);
    EXPECT_LE(bar.x + bar.w, static_cast<float>(w));
    EXPECT_FALSE(bar.overlaps(b));
  }
}

}  // namespace
}  // namespace rodovia::ui
