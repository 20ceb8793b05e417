#include "platform/ads/HouseAds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

#include "host/Log.h"
#include "platform/ads/TaskThread.h"

namespace rodovia {
namespace {

const char* formatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "?";
}

std::size_t slot(AdFormat format) {
  return static_cast<std::size_t>(format);
}

// What happens to an ad, on the network's thread.
struct Happening {
  enum class Kind { Loaded, FailedToLoad, Opening, FailedToShow, Earned, Closed };
  Kind kind = Kind::Loaded;
  std::optional<std::string> message;
  Reward reward;
};

Happening only(Happening::Kind kind) {
  Happening h;
  h.kind = kind;
  return h;
}

class HouseAd;

}  // namespace

struct HouseAds::Network {
  Network(HouseAdsSettings s, Log& l, Pace p)
      : settings(std::move(s)),
        log(l),
        pace(p),
        random(std::random_device{}()),
        thread([this](std::string_view what) {
          log.error("ad network: an event handler failed: " + std::string(what));
        }) {}

  // Loads, and a show's opening or failure, are answered by the network itself.
  bool answers() const { return pace != Pace::Scripted; }
  // A shown full-screen ad runs its time out and closes by itself: nobody watches it.
  bool closesByItself() const { return pace == Pace::Automatic; }
  // True for the given share of the calls.
  bool draw(double share) {
    std::lock_guard lock(mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < share;
  }
  void hold(const std::shared_ptr<HouseAd>& ad, AdFormat format) {
    std::lock_guard lock(mutex);
    held[slot(format)] = ad;
  }
  void setOnScreen(const std::shared_ptr<HouseAd>& ad, bool on);
  // On the network's thread, before the handlers: the watch hears what the game is about to.
  void tellWatch(AdFormat format, const Happening& h);
  void post(std::shared_ptr<HouseAd> ad, Happening happening,
            std::chrono::milliseconds delay = std::chrono::milliseconds(0));

  const HouseAdsSettings settings;
  Log& log;
  const Pace pace;
  mutable std::mutex mutex;
  std::mt19937_64 random;                        // guarded by mutex
  std::array<std::shared_ptr<HouseAd>, 3> held;  // the ad of each format created last
  std::vector<std::shared_ptr<HouseAd>> shown;   // the ads on screen
  std::uint64_t showings = 0;                    // every showing so far
  HouseAds::DeliveryWatch watch;                 // guarded by mutex
  // What was delivered before a watch was set, for the watch set first (guarded by mutex).
  std::vector<std::pair<AdFormat, ScriptedAdEvent>> untold;
  TaskThread thread;  // last: stopped before the rest goes
};

namespace {

using Network = HouseAds::Network;

class HouseAd : public std::enable_shared_from_this<HouseAd> {
 public:
  HouseAd(AdFormat format, std::string unit, std::weak_ptr<Network> network)
      : format_(format), unit_(std::move(unit)), network_(std::move(network)) {}
  virtual ~HouseAd() = default;

  AdFormat format() const { return format_; }
  bool loadedNow() const { return loaded_.load(); }
  // Guarded by the network's mutex: whether it is on screen, and which showing that is.
  bool visible = false;
  std::uint64_t showing = 0;

  // On the network's thread: the ad's state follows, then the event's handlers run.
  void happen(const Happening& h, Network& network) {
    using Kind = Happening::Kind;
    if (h.kind == Kind::Loaded && !destroyed_) loaded_ = true;
    if (h.kind == Kind::FailedToLoad) loaded_ = false;
    if (h.kind == Kind::FailedToShow || h.kind == Kind::Closed)
      network.setOnScreen(shared_from_this(), false);
    network.tellWatch(format_, h);
    deliver(h, network);
  }

 protected:
  virtual void deliver(const Happening&, Network&) {}

  std::shared_ptr<Network> network() const { return network_.lock(); }

  void startLoad() {
    auto network = this->network();
    if (!network || destroyed_ || !network->answers()) return;
    Happening h;
    const std::string format = formatName(format_);
    if (!isHouseAdUnit(unit_, format)) {
      h.kind = Happening::Kind::FailedToLoad;
      h.message = "the ad unit \"" + unit_ + "\" serves no " + format + " ads";
    } else if (network->draw(network->settings.fill)) {
      h.kind = Happening::Kind::Loaded;
    } else {
      h.kind = Happening::Kind::FailedToLoad;
      h.message = network->settings.noFillMessage;
    }
    network->post(shared_from_this(), std::move(h), network->settings.latency);
  }

  // Interstitial and rewarded: a shown ad counts as not loaded from then on.
  bool takeLoaded() { return loaded_.exchange(false); }

  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};

 private:
  const AdFormat format_;
  const std::string unit_;
  const std::weak_ptr<Network> network_;
};

class HouseBanner final : public HouseAd, public BannerAd {
 public:
  HouseBanner(std::string unit, AdSize size, AdPosition position, std::weak_ptr<Network> network)
      : HouseAd(AdFormat::Banner, std::move(unit), std::move(network)),
        size_(size),
        position_(position) {}

  void load(const AdRequest&) override { startLoad(); }
  void show() override {
    if (auto n = network(); n && !destroyed_) n->setOnScreen(shared_from_this(), true);
  }
  void hide() override {
    if (auto n = network()) n->setOnScreen(shared_from_this(), false);
  }
  void destroy() override {
    destroyed_ = true;
    loaded_ = false;
    hide();
  }

  HouseAds::BannerPlacement placement() const { return {size_, position_}; }

 private:
  const AdSize size_;
  const AdPosition position_;
};

class HouseInterstitial final : public HouseAd, public InterstitialAd {
 public:
  HouseInterstitial(std::string unit, std::weak_ptr<Network> network)
      : HouseAd(AdFormat::Interstitial, std::move(unit), std::move(network)) {}

  void load(const AdRequest&) override { startLoad(); }
  bool isLoaded() const override { return loadedNow(); }
  void show() override {
    auto n = network();
    if (!n || !takeLoaded()) return;
    n->setOnScreen(shared_from_this(), true);
    if (n->closesByItself())
      n->post(shared_from_this(), only(Happening::Kind::Closed), n->settings.showTime);
  }
};

template <class Args>
class HandlerList {
 public:
  void add(RewardedAd::Handler<Args> handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  // Each handler runs on its own: one that throws is reported and the next still runs.
  void call(RewardedAd& sender, const Args& args, Log& log) const {
    std::vector<RewardedAd::Handler<Args>> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers = handlers_;
    }
    for (const auto& handler : handlers) {
      try {
        if (handler) handler(sender, args);
      } catch (const std::exception& e) {
        log.error(std::string("ad network: a rewarded ad's handler failed: ") + e.what());
      }
    }
  }

 private:
  mutable std::mutex mutex_;
  std::vector<RewardedAd::Handler<Args>> handlers_;
};

class HouseRewarded final : public HouseAd, public RewardedAd {
 public:
  HouseRewarded(std::string unit, std::weak_ptr<Network> network)
      : HouseAd(AdFormat::Rewarded, std::move(unit), std::move(network)) {}

  void onAdLoaded(Handler<AdEventArgs> h) override { loadedHandlers_.add(std::move(h)); }
  void onAdFailedToLoad(Handler<LoadAdError> h) override {
    failedToLoadHandlers_.add(std::move(h));
  }
  void onAdOpening(Handler<AdEventArgs> h) override { openingHandlers_.add(std::move(h)); }
  void onAdFailedToShow(Handler<AdError> h) override { failedToShowHandlers_.add(std::move(h)); }
  void onUserEarnedReward(Handler<Reward> h) override { earnedHandlers_.add(std::move(h)); }
  void onAdClosed(Handler<AdEventArgs> h) override { closedHandlers_.add(std::move(h)); }

  void load(const AdRequest&) override { startLoad(); }
  bool isLoaded() const override { return loadedNow(); }

  void show() override {
    auto n = network();
    if (!n) return;
    using Kind = Happening::Kind;
    if (!takeLoaded()) {
      n->post(shared_from_this(), {Kind::FailedToShow, "the ad has not loaded", {}});
      return;
    }
    if (n->answers() && n->draw(n->settings.showFailure)) {
      n->post(shared_from_this(), {Kind::FailedToShow, n->settings.showFailureMessage, {}});
      return;
    }
    n->setOnScreen(shared_from_this(), true);
    n->post(shared_from_this(), only(Kind::Opening));
    if (!n->closesByItself()) return;
    n->post(shared_from_this(), {Kind::Earned, std::nullopt, n->settings.reward},
            n->settings.showTime);
    n->post(shared_from_this(), only(Kind::Closed), n->settings.showTime);
  }

 protected:
  void deliver(const Happening& h, Network& network) override {
    RewardedAd& self = *this;
    switch (h.kind) {
      case Happening::Kind::Loaded:
        return loadedHandlers_.call(self, {}, network.log);
      case Happening::Kind::FailedToLoad:
        return failedToLoadHandlers_.call(self, {h.message.value_or("")}, network.log);
      case Happening::Kind::Opening:
        return openingHandlers_.call(self, {}, network.log);
      case Happening::Kind::FailedToShow:
        return failedToShowHandlers_.call(self, {h.message}, network.log);
      case Happening::Kind::Earned:
        return earnedHandlers_.call(self, h.reward, network.log);
      case Happening::Kind::Closed:
        return closedHandlers_.call(self, {}, network.log);
    }
  }

 private:
  HandlerList<AdEventArgs> loadedHandlers_;
  HandlerList<LoadAdError> failedToLoadHandlers_;
  HandlerList<AdEventArgs> openingHandlers_;
  HandlerList<AdError> failedToShowHandlers_;
  HandlerList<Reward> earnedHandlers_;
  HandlerList<AdEventArgs> closedHandlers_;
};

}  // namespace

void Network::setOnScreen(const std::shared_ptr<HouseAd>& ad, bool on) {
  std::lock_guard lock(mutex);
  if (ad->visible == on) return;
  ad->visible = on;
  if (on) {
    ad->showing = ++showings;
    shown.push_back(ad);
  } else
    std::erase(shown, ad);
}

void Network::tellWatch(AdFormat format, const Happening& h) {
  using Kind = ScriptedAdEvent::Kind;
  ScriptedAdEvent event;
  switch (h.kind) {
    case Happening::Kind::Loaded:
      event.kind = Kind::Loaded;
      break;
    case Happening::Kind::FailedToLoad:
      event.kind = Kind::FailLoad;
      break;
    case Happening::Kind::FailedToShow:
      event.kind = Kind::FailShow;
      event.message = h.message;
      break;
    case Happening::Kind::Earned:
      event.kind = Kind::Earn;
      event.rewardType = h.reward.type;
      event.rewardAmount = h.reward.amount;
      break;
    case Happening::Kind::Closed:
      event.kind = Kind::Close;
      break;
    case Happening::Kind::Opening:
      return;  // a show's opening follows from the show itself, at every pace
  }
  DeliveryWatch told;
  {
    std::lock_guard lock(mutex);
    told = watch;
    // Bounded: a network nobody ever watches keeps no more than the start of a session.
    if (!told && untold.size() < 64) untold.emplace_back(format, event);
  }
  if (told) told(format, event);
}

void Network::post(std::shared_ptr<HouseAd> ad, Happening happening,
                   std::chrono::milliseconds delay) {
  thread.post([this, ad = std::move(ad), h = std::move(happening)] { ad->happen(h, *this); },
              delay);
}

HouseAds::HouseAds(HouseAdsSettings settings, Log& log, Pace pace)
    : network_(std::make_shared<Network>(std::move(settings), log, pace)) {}

HouseAds::~HouseAds() {
  // No event runs once this returns, so nothing of the network is used from its thread later.
  network_->thread.stop();
}

void HouseAds::initialize(std::function<void(const InitializationStatus&)> done) {
  if (!done) return;
  const auto delay =
      network_->answers() ? network_->settings.latency : std::chrono::milliseconds(0);
  network_->thread.post(
      [done = std::move(done)] {
        done({true, "the house ad network is ready"});
      },
      delay);
}

const AdIdentifiers& HouseAds::identifiers() const {
  return network_->settings.identifiers;
}

std::shared_ptr<BannerAd> HouseAds::createBanner(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) {
  auto ad = std::make_shared<HouseBanner>(adUnitId, size, position, network_);
  network_->hold(ad, AdFormat::Banner);
  return ad;
}

std::shared_ptr<InterstitialAd> HouseAds::createInterstitial(const std::string& adUnitId) {
  auto ad = std::make_shared<HouseInterstitial>(adUnitId, network_);
  network_->hold(ad, AdFormat::Interstitial);
  return ad;
}

std::shared_ptr<RewardedAd> HouseAds::createRewardedAd(const std::string& adUnitId) {
  auto ad = std::make_shared<HouseRewarded>(adUnitId, network_);
  network_->hold(ad, AdFormat::Rewarded);
  return ad;
}

std::optional<std::string> HouseAds::deliver(AdFormat format, const ScriptedAdEvent& event) {
  const bool leavesScreen =
      event.kind == ScriptedAdEvent::Kind::Close || event.kind == ScriptedAdEvent::Kind::FailShow;
  std::shared_ptr<HouseAd> ad;
  {
    std::lock_guard lock(network_->mutex);
    ad = network_->held[slot(format)];
    // A shown interstitial has been replaced by the time it closes: closing is for what is up.
    if (leavesScreen)
      for (const auto& shown : network_->shown)
        if (shown->format() == format) ad = shown;
  }
  if (!ad) return std::string("no ") + formatName(format) + " ad created yet";
  using Kind = Happening::Kind;
  Happening h;
  switch (event.kind) {
    case ScriptedAdEvent::Kind::Loaded:
      h.kind = Kind::Loaded;
      break;
    case ScriptedAdEvent::Kind::FailLoad:
      h = {Kind::FailedToLoad, network_->settings.noFillMessage, {}};
      break;
    case ScriptedAdEvent::Kind::FailShow:
      h = {Kind::FailedToShow, event.message, {}};
      break;
    case ScriptedAdEvent::Kind::Earn:
      h = {Kind::Earned, std::nullopt, {event.rewardType, event.rewardAmount}};
      break;
    case ScriptedAdEvent::Kind::Close:
      h.kind = Kind::Closed;
      break;
  }
  network_->post(std::move(ad), std::move(h));
  network_->thread.settle();
  return std::nullopt;
}

void HouseAds::settle() {
  network_->thread.settle();
}

std::optional<HouseAds::BannerPlacement> HouseAds::heldBannerPlacement() const {
  std::lock_guard lock(network_->mutex);
  const auto& ad = network_->held[slot(AdFormat::Banner)];
  if (!ad) return std::nullopt;
  return static_cast<const HouseBanner&>(*ad).placement();
}

std::vector<HouseAds::BannerPlacement> HouseAds::bannersOnScreen() const {
  std::lock_guard lock(network_->mutex);
  std::vector<BannerPlacement> out;
  for (const auto& ad : network_->shown)
    if (ad->format() == AdFormat::Banner)
      out.push_back(static_cast<const HouseBanner&>(*ad).placement());
  return out;
}

std::vector<HouseAds::BannerPlacement> HouseAds::bannersWithAds() const {
  std::lock_guard lock(network_->mutex);
  std::vector<BannerPlacement> out;
  for (const auto& ad : network_->shown)
    if (ad->format() == AdFormat::Banner && ad->loadedNow())
      out.push_back(static_cast<const HouseBanner&>(*ad).placement());
  return out;
}

std::optional<HouseAds::FullScreenAd> HouseAds::fullScreenAd() const {
  std::lock_guard lock(network_->mutex);
  for (auto ad = network_->shown.rbegin(); ad != network_->shown.rend(); ++ad)
    if ((*ad)->format() != AdFormat::Banner) return FullScreenAd{(*ad)->format(), (*ad)->showing};
  return std::nullopt;
}

bool HouseAds::earnReward(std::uint64_t showing) {
  std::shared_ptr<HouseAd> ad;
  {
    std::lock_guard lock(network_->mutex);
    for (const auto& shown : network_->shown)
      if (shown->format() == AdFormat::Rewarded && shown->showing == showing) ad = shown;
  }
  if (!ad) return false;
  network_->post(std::move(ad), {Happening::Kind::Earned, std::nullopt, network_->settings.reward});
  network_->thread.settle();
  return true;
}

void HouseAds::watchDeliveries(DeliveryWatch watch) {
  std::vector<std::pair<AdFormat, ScriptedAdEvent>> untold;
  {
    std::lock_guard lock(network_->mutex);
    network_->watch = watch;
    untold.swap(network_->untold);
  }
  if (watch)
    for (const auto& [format, event] : untold) watch(format, event);
}

const AdScreens& HouseAds::screens() const {
  return network_->settings.screens;
}

bool HouseAds::onScreen(AdFormat format) const {
  std::lock_guard lock(network_->mutex);
  return std::any_of(network_->shown.begin(), network_->shown.end(),
                     [format](const auto& ad) { return ad->format() == format; });
}

std::optional<bool> HouseAds::heldLoaded(AdFormat format) const {
  std::lock_guard lock(network_->mutex);
  const auto& ad = network_->held[slot(format)];
  if (!ad) return std::nullopt;
  return ad->loadedNow();
}

}  // namespace rodovia
