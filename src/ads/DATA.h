#pragma once
// The five persistent unlock values, CarroAd1 ... CarroAd5 (1.0: unlocked), kept class-wide for
// the process and under the preference keys "CarroAd1" ... "CarroAd5" across restarts. DATA sits
// on one object tagged "DATA" that persists across scene loads; when a scene brings a second one,
// the first of the tag's objects is destroyed. Before the first frame it loads each value from
// the store, or seeds the store with it when the key is missing.
//
// DesbloqueioCarro writes the values back every frame. A write-back before the values were loaded
// would store the start values over what an earlier run left, so it waits for Loaded, which the
// first complete load of the process sets: together with the frame running every pending onStart
// before any onFrame, no arrangement of scenes (no DATA yet, a disabled one, one on an inactive
// object, one that a later scene brings) writes the start values over stored ones.

#include <array>
#include <string_view>

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class DATA : public Component {
 public:
  static constexpr const char* typeName = "DATA";
  static constexpr const char* kTag = "DATA";
  static constexpr int kValues = 5;
  // The preference key of value N is kKeys[N - 1].
  static constexpr std::array<std::string_view, kValues> kKeys{"CarroAd1", "CarroAd2", "CarroAd3",
                                                               "CarroAd4", "CarroAd5"};
  static void describe(Describer<DATA>& d);

  Array<SceneObject> Datas;  // the objects tagged "DATA" when this one was created

  static inline float CarroAd1 = 0.0f;
  static inline float CarroAd2 = 0.0f;
  static inline float CarroAd3 = 0.0f;
  static inline float CarroAd4 = 0.0f;
  static inline float CarroAd5 = 0.0f;
  // All five values have been loaded (or seeded) from the store in this process.
  static inline bool Loaded = false;

  // Value N, for N from 1 to 5.
  static float& value(int n);

  // The single-instance rule, then persistence across scene loads of this object alone: one
  // under a parent is moved to the root first, where it stays where it was in the world.
  void onCreate() override;
  // Loads or seeds the five keys, in order.
  void onStart() override;
};

}  // namespace rodovia
