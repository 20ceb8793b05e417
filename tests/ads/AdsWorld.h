#pragma once
// A runtime with the game's components, a preference store in a folder of the test's own and
// the house ad network, at the scripted pace unless asked otherwise. The class-wide values of
// the ad-funded unlocks are put back to their start values first, as a new process finds them,
// so cases do not depend on the ones that ran before them in the same process.

#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneCatalogue.h"
#include "platform/ads/HouseAds.h"
#include "platform/prefs/SqlitePrefs.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {

// Identifiers in the house network's forms, and answers at once.
HouseAdsSettings testAdSettings();

struct AdsWorld {
  explicit AdsWorld(HouseAds::Pace pace = HouseAds::Pace::Scripted,
                    HouseAdsSettings settings = testAdSettings(), SceneCatalogue catalogue = {});

  // Delivers an event of the rewarded ad held now; a test failure when none is held.
  void rewarded(ScriptedAdEvent::Kind kind);

  // First and last: the class-wide values start from their start values and leave nothing
  // that points into this world behind.
  struct FreshValues {
    FreshValues();
    ~FreshValues();
  } fresh;
  SceneFolder data{"data"};  // the preference store's folder
  TestWorld world;
  SqlitePrefs prefs;
  HouseAds ads;
};

// An event of the given kind, with a reward or a message where it takes one.
ScriptedAdEvent adEvent(ScriptedAdEvent::Kind kind);

}  // namespace rodovia::test
