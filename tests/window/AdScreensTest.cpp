// The banner in the window, from a network that runs by itself: drawn at the top, centred, at
// 320 x 50 of the reference screen scaled to the window (160 x 25 in a 640 x 360 window), in its
// card's colour, as soon as it has an ad; with no fill there is no ad and nothing is drawn, and
// the game's rewarded video never loads.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Screens.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kWidth = 640, kHeight = 360;

constexpr const char* kLot = R"({"scene": "Lot", "objects": [
    {"name": "Eye", "position": [0, 3, -8], "rotation": [15, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "Renderer", "fields": {"mesh": "box"}}]},
    {"name": "Ads", "components": [{"type": "AdsManager"}]}]})";

// A banner card of one colour and no lines, so that every pixel of it is that colour.
std::string config(double fill) {
  return R"({"application": "house-app:teste", "banner": "house-unit:banner:teste",
  "interstitial": "house-unit:interstitial:teste", "rewarded": "house-unit:rewarded:teste",
  "network": {"latencyMs": 0, "fill": )" +
         std::to_string(fill) + R"(},
  "screens": {"banner": {"title": "", "text": "", "color": [1, 0, 1]}}})";
}

bool magenta(const Screenshot& shot, int x, int y) {
  const Screenshot::Rgb c = shot.at(x, y);
  return c.r > 230 && c.g < 30 && c.b > 230;
}

int magentaIn(const Screenshot& shot, const ScreenBox& box) {
  int n = 0;
  for (int y = std::max(box.y0, 0); y <= std::min(box.y1, shot.height - 1); ++y)
    for (int x = std::max(box.x0, 0); x <= std::min(box.x1, shot.width - 1); ++x)
      n += magenta(shot, x, y) ? 1 : 0;
  return n;
}

TEST(AdScreens, TheBannerIsDrawnAtTheTopAtItsScaledSizeOnceItHasAnAd) {
  // 320 x 50 at the top of 1280 x 720, halved: x 240 to 399, y 0 to 24.
  const ScreenBox banner{240, 0, 399, 24};
  struct Case {
    double fill;
    bool drawn;
  };
  for (const Case& c : {Case{1.0, true}, Case{0.0, false}}) {
    SCOPED_TRACE(c.fill);
    PlayFolder folder;
    folder.write("scenes/Lot.json", kLot);
    const auto ads = folder.write("ads.json", config(c.fill));
    const auto picture = folder.path("banner.png");
    const PlayResult run = play(
        folder, {"--scene", "Lot", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                 "--quality", "0", "--frames", "30", "--ads-config", ads.string(), "--screenshot",
                 picture.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shot = readScreenshot(picture);
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, kWidth);
    const int all = magentaIn(*shot, {0, 0, kWidth - 1, kHeight - 1});
    if (c.drawn) {
      // Its edges may be blended with what lies beside them; inside, all of it is the card.
      const ScreenBox inside{banner.x0 + 1, banner.y0, banner.x1 - 1, banner.y1 - 1};
      EXPECT_EQ(magentaIn(*shot, inside), inside.area());
      EXPECT_EQ(magentaIn(*shot, {banner.x0 - 1, banner.y0, banner.x1 + 1, banner.y1 + 1}), all)
          << "nothing of it beyond its rectangle";
      EXPECT_THAT(run.out, HasSubstr("HandleRewardedAdLoaded event received"));
    } else {
      EXPECT_EQ(all, 0) << "no ad, no banner";
      EXPECT_THAT(run.out, Not(HasSubstr("HandleRewardedAdLoaded event received")));
    }
  }
}

}  // namespace
}  // namespace rodovia::test
