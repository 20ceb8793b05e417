#pragma once
// The advertising network as the game sees it: a banner, interstitial (full-screen) ads and
// rewarded video ads, each created for an ad unit and loaded with a request.
//
// The game calls every operation from its one thread. The rewarded ad's events may arrive on a
// thread of the network's own, as they do with a real network: a handler must only log or store
// one atomic value. Interstitial and rewarded ads count as loaded from their loaded event until
// they are shown; once shown they count as not loaded.
//
// The network owns the ads it creates. The game holds them through shared pointers and may drop
// its pointer at any time; an ad that is on screen stays there until it is hidden, destroyed or
// closed.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rodovia {

// Every load takes a fresh request; the game sets none of the keywords, targeting or extras a
// request could carry.
struct AdRequest {};

struct AdSize {
  int width = 0;
  int height = 0;
  // The standard banner, 320 x 50.
  static constexpr AdSize banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

struct InitializationStatus {
  bool ready = false;
  std::string description;
};

// The arguments of the events that carry none.
struct AdEventArgs {};
struct LoadAdError {
  std::string message;
};
// A failure to show; the network may give no message at all.
struct AdError {
  std::optional<std::string> message;
};
struct Reward {
  std::string type;
  double amount = 0.0;
};

// The identifiers this build runs with, in the forms the network defines.
struct AdIdentifiers {
  std::string application;
  std::string banner;
  std::string interstitial;
  std::string rewarded;
};

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // Takes the banner off the screen for good; later calls do nothing.
  virtual void destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

class RewardedAd {
 public:
  // Called with the ad as sender, possibly on the network's thread.
  template <class Args>
  using Handler = std::function<void(RewardedAd& sender, const Args& args)>;

  virtual ~RewardedAd() = default;

  // Each adds a handler to one of the six events; handlers run in the order they were added.
  virtual void onAdLoaded(Handler<AdEventArgs> handler) = 0;
  virtual void onAdFailedToLoad(Handler<LoadAdError> handler) = 0;
  virtual void onAdOpening(Handler<AdEventArgs> handler) = 0;
  virtual void onAdFailedToShow(Handler<AdError> handler) = 0;
  virtual void onUserEarnedReward(Handler<Reward> handler) = 0;
  virtual void onAdClosed(Handler<AdEventArgs> handler) = 0;

  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  // Starts the network; `done` is called once it is ready, possibly on the network's thread.
  // Ads may be created and loaded before that.
  virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
  virtual const AdIdentifiers& identifiers() const = 0;

  virtual std::shared_ptr<BannerAd> createBanner(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace rodovia
