/*
 * Runs the three kinds of ad through the network object that services() gives. Creation requests
 * the banner and the interstitial; start then initializes the network, shows the banner and
 * requests the rewarded ad, so onCreate has to come first or ShowBanner throws. A rewarded event
 * passes through a handler built by gated(), which picks a member handler while the manager lives
 * and a static one afterwards. Both end in the same RewardedEvents function, so the event's effect
 * does not depend on the manager.
 */
#include "ads/AdsManager.h"

#include "ads/AdSlots.h"
#include "ads/AnunciosSelecao.h"
#include "host/Errors.h"
#include "host/Log.h"
#include "host/SceneHost.h"
#include "host/Services.h"

namespace rodovia {

void AdsManager::describe(Describer<AdsManager>& d) {
  d.operation("RequestBanner", &AdsManager::RequestBanner);
  d.operation("ShowBanner", &AdsManager::ShowBanner);
  d.operation("HideBanner", &AdsManager::HideBanner);
  d.operation("DestroyBanner", &AdsManager::DestroyBanner);
  d.operation("RequestInterstitial", &AdsManager::RequestInterstitial);
  d.operation("ShowInterestitial", &AdsManager::ShowInterestitial);
  d.operation("RequestRewardedVideo", &AdsManager::RequestRewardedVideo);
  d.operation("ShowRewarded", &AdsManager::ShowRewarded);
}

// The gate is shared because each registered handler holds a copy of the pointer: the mutex must
// still exist when an event arrives after this component has been freed.
AdsManager::AdsManager() : gate_(std::make_shared<HandlerGate>()) {
  gate_->target = this;
}

AdsManager::~AdsManager() {
  // Waits for a handler that runs now on the network's thread; later ones find no component.
  std::lock_guard lock(gate_->mutex);
  gate_->target = nullptr;
}

AdsManager* AdsManager::Instance(const SceneHost& scene) {
  // isSet() is tested first, so owner() is asked only of a set reference. While the held manager
  // lives it is returned without a search, even if the scenes hold another active one.
  if (!instance.isSet() || !instance.owner().alive())
    instance.set(scene.findFirstActive<AdsManager>());
  return instance.peek();
}

void AdsManager::onCreate() {
  services().setTargetFrameRate(60);
  // The identifiers are copied before the two requests below, which read bannerID and
  // InterestitialID.
  const AdIdentifiers& ids = services().ads().identifiers();
  bannerID = ids.banner;
  InterestitialID = ids.interstitial;
  appId = ids.application;
  RequestBanner();
  RequestInterstitial();
}

void AdsManager::onStart() {
  // The completion callback is empty, as no later step depends on the status.
  services().ads().initialize([](const InitializationStatus&) {});
  ShowBanner();
  RequestRewardedVideo();
}

void AdsManager::RequestBanner() {
  mBannerAd = services().ads().createBanner(bannerID, AdSize::banner(), AdPosition::Top);
  mBannerAd->load(AdRequest{});
}

void AdsManager::ShowBanner() {
  if (!mBannerAd) throw MissingReference("mBannerAd is not set");
  mBannerAd->show();
}

void AdsManager::HideBanner() {
  if (mBannerAd) mBannerAd->hide();
}

// mBannerAd stays set afterwards, so the null tests in this class tell whether a banner was
// requested, not whether it still stands.
void AdsManager::DestroyBanner() {
  if (mBannerAd) mBannerAd->destroy();
}

void AdsManager::RequestInterstitial() {
  mInterestitialAd = services().ads().createInterstitial(InterestitialID);
  mInterestitialAd->load(AdRequest{});
}

void AdsManager::ShowInterestitial() {
  log().info("Mostrou INTERSTITICIAL");
  // Returning here keeps the held ad, so a load still under way is not thrown away by an early
  // press.
  if (!mInterestitialAd || !mInterestitialAd->isLoaded()) return;
  mInterestitialAd->show();
  RequestInterstitial();
}

namespace {

// What each rewarded event does. None of it needs the manager: the network may deliver an event
// after a scene load has ended the manager that requested the ad, and then the line is still
// written and the reward still lands in the class-wide slot array, which outlives every scene.
struct RewardedEvents {
  static void loaded(Log& log, const AdEventArgs&) {
    log.info("HandleRewardedAdLoaded event received");
  }
  static void failedToLoad(Log&, const LoadAdError&) {}
  static void opening(Log& log, const AdEventArgs&) {
    log.info("HandleRewardedAdOpening event received");
  }
  static void failedToShow(Log& log, const AdError& error) {
    // The message is optional; without one the line ends after the colon.
    log.info("HandleRewardedAdFailedToShow event received with message: " +
             error.message.value_or(""));
  }
  // One read of QualCar and at most one store into IDS.
  static void earned(Log&, const Reward&) {
    // The number is read once so that the range test and the index use the same value even if a
    // button changes QualCar in between. A choice of 20 marks entry 19; 0, meaning no choice yet,
    // marks nothing.
    const std::int32_t chosen = AnunciosSeleçao::QualCar.load(std::memory_order_relaxed);
    if (chosen >= 1 && chosen <= kAdSlots)
      AnunciosSeleçao::IDS[static_cast<std::size_t>(chosen - 1)].store(1,
                                                                       std::memory_order_relaxed);
  }
  static void closed(Log& log, const AdEventArgs&) {
    log.info("HandleRewardedAdClosed event received");
  }
};

}  // namespace

// Args is deduced from both pointers, so a member handler and its orphaned twin must take the same
// event type. The lambda captures the gate, not this.
template <class Args>
RewardedAd::Handler<Args> AdsManager::gated(void (AdsManager::*handler)(RewardedAd&, const Args&),
                                            void (*orphaned)(Log&, const Args&)) {
  // The game's log outlives the ad network (the run sets them up in that order), so a handler
  // may hold it past this component.
  return [gate = gate_, &gameLog = log(), handler, orphaned](RewardedAd& sender, const Args& args) {
    // The lock is held through the call, not just the test; otherwise the destructor could finish
    // between the two and leave the handler on a freed component. The mutex is not recursive, so a
    // handler must not destroy this manager or raise another gated event on the same thread.
    std::lock_guard lock(gate->mutex);
    if (gate->target != nullptr)
      (gate->target->*handler)(sender, args);
    else
      orphaned(gameLog, args);
  };
}

void AdsManager::RequestRewardedVideo() {
  AdsSdk& ads = services().ads();
  rewardedAd = ads.createRewardedAd(ads.identifiers().rewarded);
  // All handlers are attached before load(), so no event of the load can come before its handler.
  rewardedAd->onAdLoaded(gated(&AdsManager::HandleRewardedAdLoaded, &RewardedEvents::loaded));
  rewardedAd->onAdFailedToLoad(
      gated(&AdsManager::HandleRewardedAdFailedToLoad, &RewardedEvents::failedToLoad));
  rewardedAd->onAdOpening(gated(&AdsManager::HandleRewardedAdOpening, &RewardedEvents::opening));
  rewardedAd->onAdFailedToShow(
      gated(&AdsManager::HandleRewardedAdFailedToShow, &RewardedEvents::failedToShow));
  rewardedAd->onUserEarnedReward(
      gated(&AdsManager::HandleUserEarnedReward, &RewardedEvents::earned));
  rewardedAd->onAdClosed(gated(&AdsManager::HandleRewardedAdClosed, &RewardedEvents::closed));
  rewardedAd->load(AdRequest{});
}

void AdsManager::ShowRewarded() {
  // Does nothing until the ad has loaded, and requests no successor, unlike ShowInterestitial.
  if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

// This and the handlers below run with the gate's mutex held.
void AdsManager::HandleRewardedAdLoaded(RewardedAd&, const AdEventArgs& args) {
  RewardedEvents::loaded(log(), args);
}

void AdsManager::HandleRewardedAdFailedToLoad(RewardedAd&, const LoadAdError& args) {
  RewardedEvents::failedToLoad(log(), args);
}

void AdsManager::HandleRewardedAdOpening(RewardedAd&, const AdEventArgs& args) {
  RewardedEvents::opening(log(), args);
}

void AdsManager::HandleRewardedAdFailedToShow(RewardedAd&, const AdError& args) {
  RewardedEvents::failedToShow(log(), args);
}

void AdsManager::HandleUserEarnedReward(RewardedAd&, const Reward& args) {
  RewardedEvents::earned(log(), args);
}

void AdsManager::HandleRewardedAdClosed(RewardedAd&, const AdEventArgs& args) {
  RewardedEvents::closed(log(), args);
}

}  // namespace rodovia
