#pragma once
// What a scenario run may do with its ad network beyond what the game does: deliver an event
// for the ad of a format that the network holds now (the one created last), wait for the
// network's thread to finish what is due, and look at what is on screen and what is loaded.
// The house ad network implements it; the scenario runner's `ads` action and `expect ad` use it.

#include <optional>
#include <string>

namespace rodovia {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct ScriptedAdEvent {
  enum class Kind { Loaded, FailLoad, FailShow, Earn, Close };
  Kind kind = Kind::Loaded;
  std::optional<std::string> message;  // FailShow: the error's message, when it has one
  std::string rewardType;              // Earn
  double rewardAmount = 0.0;           // Earn
};

class AdNetworkControl {
 public:
  virtual ~AdNetworkControl() = default;

  // Delivers `event` for the ad of `format` held now and returns once its handlers have run;
  // a close or a failure to show goes to the one of that format on screen (shown last), when
  // there is one, since a shown interstitial is no longer the one held. Returns what was wrong
  // when there is no such ad.
  virtual std::optional<std::string> deliver(AdFormat format, const ScriptedAdEvent& event) = 0;
  // Returns once every event that is due now has been delivered and its handlers have run.
  virtual void settle() = 0;
  // Whether any ad of `format` is on screen now.
  virtual bool onScreen(AdFormat format) const = 0;
  // Whether the ad of `format` held now is loaded; nullopt when none is held.
  virtual std::optional<bool> heldLoaded(AdFormat format) const = 0;
};

}  // namespace rodovia
