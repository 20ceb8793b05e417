/*
 * Resets the class-wide values, registers the game's components, then hands the store and ad
 * network to the runtime.
 */
#include "ads/AdsWorld.h"

#include <gtest/gtest.h>

#include "ads/ClassWideValues.h"
#include "app/GameComponents.h"

namespace rodovia::test {

AdsWorld::FreshValues::FreshValues() {
  resetAdUnlockValuesForTests();
}
// Runs after the other members are destroyed, because fresh is declared first.
AdsWorld::FreshValues::~FreshValues() {
  resetAdUnlockValuesForTests();
}

HouseAdsSettings testAdSettings() {
  HouseAdsSettings s;
  s.identifiers = {"house-app:teste", "house-unit:banner:teste", "house-unit:interstitial:teste",
                   "house-unit:rewarded:teste"};
  s.latency = std::chrono::milliseconds(0);
  s.showTime = std::chrono::milliseconds(0);
  return s;
}

ScriptedAdEvent adEvent(ScriptedAdEvent::Kind kind) {
  ScriptedAdEvent e;
  e.kind = kind;
  // Only Earn is filled in here; a FailShow message is left to the caller.
  if (kind == ScriptedAdEvent::Kind::Earn) {
    e.rewardType = "moedas";
    e.rewardAmount = 1;
  }
  return e;
}

// Declaration order matters: prefs and ads take world's log, so world is built before them.
AdsWorld::AdsWorld(HouseAds::Pace pace, HouseAdsSettings settings, SceneCatalogue catalogue)
    : world(std::move(catalogue)),
      prefs(data.path(), world.log),
      ads(std::move(settings), world.log, pace) {
  addGameComponents(world.registry);
  Platform platform;
  platform.prefs = &prefs;
  platform.ads = &ads;
  world.runtime.setPlatform(platform);
}

void AdsWorld::rewarded(ScriptedAdEvent::Kind kind) {
  // The failure is non-fatal, so the calling test carries on.
  if (auto problem = ads.deliver(AdFormat::Rewarded, adEvent(kind))) ADD_FAILURE() << *problem;
}

}  // namespace rodovia::test
