#pragma once
// The house ad network's ads in the window: the banners that have an ad, at the size and edge
// the game asked for; a full-screen interstitial whose close button comes after a short while;
// a rewarded video counting its length down, then earning its reward and offering its close
// button, skippable before that for no reward. Each ad is a card from the configuration (a
// title, a colour, a line of text); nothing is fetched.
//
// In free play the player's close or skip goes to the network as a script's `ads ... close`
// does, so the game hears it through the same handlers, and the end of a video earns the
// reward through the network. While a script plays, the script alone answers for the network:
// the part shows what is on screen and does nothing to it.
//
// While a full-screen ad is up it covers the game: the game takes no clicks, typing or driving.
// A click on a banner is the banner's and does nothing.

#include <optional>
#include <vector>

#include "platform/ads/HouseAds.h"
#include "ui/Overlay.h"
#include "ui/UiLayout.h"
#include "ui/overlays/AdCountdown.h"

namespace rodovia::ui {

class AdOverlay final : public Overlay {
 public:
  // `playerActs`: free play, where the player closes ads and watches videos to their end.
  AdOverlay(HouseAds& ads, bool playerActs);

  void step(Runtime& runtime) override;
  void draw(int width, int height) override;
  bool handleEvent(const InputEvent& event) override;
  bool coversGame() const override { return shown_.has_value(); }
  // "Ad/Skip" or "Ad/Close", while the full-screen ad's button is on screen.
  void addClickableRects(Rects& out) const override;

 private:
  struct Shown {
    HouseAds::FullScreenAd ad;
    AdCountdown countdown;
  };
  // A pointer went down at (x, y) or came up there, in drawable pixels.
  bool pointer(bool down, float x, float y);
  bool onButton(float x, float y) const;
  bool onBanner(float x, float y) const;
  void press();
  void drawBanners();
  void drawFullScreen();

  HouseAds& ads_;
  const bool playerActs_;
  std::vector<HouseAds::BannerPlacement> banners_;  // as of the last step
  std::optional<Shown> shown_;
  bool pressing_ = false;     // the pointer went down on the button and has not come up
  bool bannerPress_ = false;  // the pointer went down on a banner and has not come up
  int width_ = 0;             // the window's drawable size, as last drawn
  int height_ = 0;
};

}  // namespace rodovia::ui
