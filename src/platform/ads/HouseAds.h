#pragma once
// Rodovia's own ad network: banner, interstitial and rewarded ads with their events, behind the
// game's AdsSdk seam. Its events reach the game on the network's own thread, as a real
// network's do.
//
// At the automatic pace (a player that draws nothing), a load gets its answer after the configured
// latency: an ad for the configured share of loads, the no-fill failure for the rest, and a failure
// for an ad unit of another format; a shown full-screen ad stays up for the configured time, a
// shown rewarded ad earns the configured reward just before it closes, and the configured share of
// shows fails with the configured message. At the on-screen pace (the window), loads and the
// opening or failure of a show come by themselves as at the automatic pace, but what a shown ad
// does on screen is the player's: a full-screen ad stays up until the window closes it (with a
// close delivered as a script's, so the game hears it the same way), and a rewarded video earns
// its reward when the window has played it to its end (earnReward). At the scripted pace (headless
// runs) nothing happens by itself but the opening of a shown rewarded ad: the scenario's `ads`
// actions deliver the rest through AdNetworkControl.
//
// Showing draws nothing itself; the network records what is on screen, and for each banner the
// size and position it was requested with, which the window draws it at. It owns every ad that is
// on screen or is the one of its format created last; the game may hold any ad as long as it
// likes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "control/AdNetworkControl.h"
#include "host/AdsSdk.h"
#include "platform/ads/HouseAdsConfig.h"

namespace rodovia {

class Log;

class HouseAds final : public AdsSdk, public AdNetworkControl {
 public:
  enum class Pace { Automatic, OnScreen, Scripted };

  // `log` receives the failures of event handlers; it must outlive the network.
  HouseAds(HouseAdsSettings settings, Log& log, Pace pace);
  ~HouseAds() override;
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  // AdsSdk
  void initialize(std::function<void(const InitializationStatus&)> done) override;
  const AdIdentifiers& identifiers() const override;
  std::shared_ptr<BannerAd> createBanner(const std::string& adUnitId, AdSize size,
                                         AdPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override;

  // AdNetworkControl
  std::optional<std::string> deliver(AdFormat format, const ScriptedAdEvent& event) override;
  void settle() override;
  bool onScreen(AdFormat format) const override;
  std::optional<bool> heldLoaded(AdFormat format) const override;

  // Where a banner goes on the screen, as the game requested it.
  struct BannerPlacement {
    AdSize size;
    AdPosition position = AdPosition::Top;
  };
  // The placement of the banner created last; nullopt before the first.
  std::optional<BannerPlacement> heldBannerPlacement() const;
  // The placements of the banners on screen now, in the order they were shown.
  std::vector<BannerPlacement> bannersOnScreen() const;
  // Those of them that have an ad to show (loaded and not destroyed): what the window draws.
  std::vector<BannerPlacement> bannersWithAds() const;

  // A full-screen ad on screen: its format, and which showing it is (each one a new number).
  struct FullScreenAd {
    AdFormat format = AdFormat::Interstitial;
    std::uint64_t showing = 0;
  };
  // The full-screen ad on screen shown last; nullopt when none is up.
  std::optional<FullScreenAd> fullScreenAd() const;
  // The rewarded video of `showing` has played to its end on the screen: its reward (the
  // configured one) is earned, on the network's thread. Returns once the handlers have run;
  // false, earning nothing, when that showing is no longer on screen.
  bool earnReward(std::uint64_t showing);
  // How the window shows the ads: their cards and timings.
  const AdScreens& screens() const;

  // Told of every event the network delivers, as the words of a script's `ads` line would give
  // it, on the network's thread just before the game's handlers run (a show's opening, which
  // follows from the show at every pace, is not told): a recording of the session writes them.
  // The first watch set is first told, on the calling thread, what was delivered before it
  // (the loads of a scene that loaded before the window opened).
  using DeliveryWatch = std::function<void(AdFormat format, const ScriptedAdEvent& event)>;
  void watchDeliveries(DeliveryWatch watch);

  struct Network;

 private:
  std::shared_ptr<Network> network_;
};

}  // namespace rodovia
