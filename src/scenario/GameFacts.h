#pragma once
// What a front end tells of where the game stands, read from the scene through the components'
// descriptions (as expectations read fields), so that no game code is included: the story's
// summary prints it, a recorded session's closing expectations check it.

#include <optional>
#include <string>
#include <vector>

namespace rodovia {

class PrefsStore;
class Scene;

// A dealership (a SelectionCar): the car slots (from 1) bought, those whose world car stands in
// the world, and the count of cars it keeps.
struct DealerFacts {
  std::string path;  // the object that holds it
  std::vector<int> owned;
  std::vector<int> standing;
  float counted = 0.0f;
};

std::vector<DealerFacts> dealerFacts(Scene& scene);

// The values the ad-funded unlocks keep in the preference store: CarroAd1 ... CarroAd5.
struct StoredValue {
  std::string key;
  std::optional<float> value;  // nothing when unset
};
std::vector<StoredValue> storedAdValues(PrefsStore& prefs);

}  // namespace rodovia
