#pragma once
// The ads manager: a banner at the top of the screen from the first frame on, an interstitial
// shown on request and replaced by a fresh one after each showing, and a rewarded video whose
// earned reward unlocks the car slot chosen in AnunciosSeleçao. It also sets the target frame
// rate. Each scene that holds one gets a new one, which requests its own ads.
//
// The rewarded ad's handlers may run on the ad network's thread: they only log, or store one
// entry of AnunciosSeleçao::IDS. They reach this component through a gate that its destructor
// closes, so an event that arrives after a scene load never touches a freed component. What an
// event does needs no component, though: its line still goes to the game's log, and the reward
// still unlocks the chosen slot, which stays unlocked for the whole process.

#include <memory>
#include <mutex>
#include <string>

#include "host/AdsSdk.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/Ref.h"

namespace rodovia {

class Log;
class SceneHost;

class AdsManager : public Component {
 public:
  static constexpr const char* typeName = "AdsManager";
  static void describe(Describer<AdsManager>& d);

  AdsManager();
  ~AdsManager() override;

  // The held instance; when none is held, or the held one was destroyed, the first active
  // AdsManager of the loaded scenes becomes the held one (none when there is none).
  static AdsManager* Instance(const SceneHost& scene);

  // Target frame rate 60, then a banner and an interstitial.
  void onCreate() override;
  // Starts the network, shows the banner and requests the rewarded ad. No step waits for the
  // network to be ready.
  void onStart() override;

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void RequestInterstitial();
  // Logs "Mostrou INTERSTITICIAL"; shows the interstitial only when it is loaded, and then
  // requests the next one at once.
  void ShowInterestitial();
  void RequestRewardedVideo();
  void ShowRewarded();

  void HandleRewardedAdLoaded(RewardedAd& sender, const AdEventArgs& args);
  void HandleRewardedAdFailedToLoad(RewardedAd& sender, const LoadAdError& args);
  void HandleRewardedAdOpening(RewardedAd& sender, const AdEventArgs& args);
  void HandleRewardedAdFailedToShow(RewardedAd& sender, const AdError& args);
  // Unlocks slot QualCar - 1 for QualCar from 1 to 20; the reward's type and amount are not read.
  void HandleUserEarnedReward(RewardedAd& sender, const Reward& args);
  void HandleRewardedAdClosed(RewardedAd& sender, const AdEventArgs& args);

  // The ads held now, for tests.
  const std::shared_ptr<BannerAd>& heldBanner() const { return mBannerAd; }
  const std::shared_ptr<InterstitialAd>& heldInterstitial() const { return mInterestitialAd; }
  const std::shared_ptr<RewardedAd>& heldRewarded() const { return rewardedAd; }

 private:
  // Tests put the held instance back to none between cases; the game never does.
  friend struct AdsManagerTestAccess;

  struct HandlerGate {
    std::mutex mutex;
    AdsManager* target = nullptr;
  };
  // Runs `handler` on this component while it exists, and `orphaned` with the game's log once
  // it has gone.
  template <class Args>
  RewardedAd::Handler<Args> gated(void (AdsManager::*handler)(RewardedAd&, const Args&),
                                  void (*orphaned)(Log&, const Args&));

  std::string bannerID;
  std::string InterestitialID;
  std::string patrocinioID;
  std::string deviceID;
  std::string appId;
  static inline Ref<AdsManager> instance;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<BannerAd> mBannerAd;
  std::shared_ptr<InterstitialAd> mInterestitialAd;
  std::shared_ptr<HandlerGate> gate_;
};

}  // namespace rodovia
