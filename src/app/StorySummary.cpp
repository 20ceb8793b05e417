/*
 * Prints a plain-text account of a running game by reading its live scene, the ad unlocks, the
 * stored values and the quality level. `componentsOf()` finds the components by type, and
 * `listed()` and `cars()` turn slot numbers into phrases. Cars and sounds are read from the
 * current scene, while the unlocks are static and so are read once, outside the loop over dealers.
 * Sections with nothing to read, such as a scene without a dealer or a platform without a
 * preference store, are left out.
 */
#include "app/StorySummary.h"

#include <ostream>
#include <string>

#include <fmt/format.h>

#include "ads/AnunciosSeleçao.h"
#include "engine/Runtime.h"
#include "host/AudioClip.h"
#include "host/FloatText.h"
#include "host/PrefsStore.h"
#include "host/SoundSource.h"
#include "ownership/CarSlots.h"
#include "ownership/SelectionCar.h"

namespace rodovia {
namespace {

// "4, 5 and 6" for slots 3, 4 and 5: the numbers a player reads on the buttons.
std::string listed(const std::vector<int>& numbers) {
  if (numbers.empty()) return "none";
  std::string out;
  // For 4, 5 and 6 the separators are nothing, ", " and " and ". A single number takes the first
  // case, so it gets no "and".
  for (std::size_t i = 0; i < numbers.size(); ++i)
    out += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
  return out;
}

// "car 7", "cars 2 and 7": named as cars, so that a single number does not read as a count.
std::string cars(const std::vector<int>& numbers) {
  // Tested here as well as in `listed()`, so that an empty list does not read "cars none".
  if (numbers.empty()) return "none";
  return (numbers.size() == 1 ? "car " : "cars ") + listed(numbers);
}

// Collects components of type T or derived from it, in the scene's order. An entry without a
// component is skipped, since `dynamic_cast` of null gives null. The pointers own nothing and hold
// only while the scene keeps its components.
template <class T>
std::vector<T*> componentsOf(Scene& scene) {
  std::vector<T*> out;
  for (std::size_t i = 0; i < scene.componentCount(); ++i)
    if (auto* c = dynamic_cast<T*>(scene.entry(i).component.get())) out.push_back(c);
  return out;
}

}  // namespace

void printStorySummary(Runtime& runtime, std::ostream& out) {
  Scene& scene = runtime.scene();
  out << "\nWhere the game stands, in scene " << runtime.sceneName() << ":\n";
  for (SelectionCar* dealer : componentsOf<SelectionCar>(scene)) {
    std::vector<int> owned, standing;
    // Either array may be unset or shorter than the number of slots, so both are tested before
    // each index; a slot beyond the end counts as not owned or not standing.
    for (std::int32_t k = 0; k < kCarSlots; ++k) {
      if (dealer->CarrosComprados.isSet() &&
          static_cast<std::size_t>(k) < dealer->CarrosComprados.size() &&
          dealer->CarrosComprados[k])
        owned.push_back(k + 1);
      // `alive()` comes first, so a destroyed car is never asked whether it is active.
      if (dealer->CarrosJogador.isSet() &&
          static_cast<std::size_t>(k) < dealer->CarrosJogador.size() &&
          dealer->CarrosJogador[k].alive() && dealer->CarrosJogador[k].activeInWorld())
        standing.push_back(k + 1);
    }
    // The game's own counter is printed beside the cars found, so a difference between the two
    // shows.
    out << "  cars owned: " << cars(owned) << "; in the world: " << cars(standing) << " (counted "
        << floatText(dealer->CarrosSpawnados) << ")\n";
  }
  std::vector<int> unlocked;
  // Only the value 1 counts as unlocked. A relaxed load is enough, because each value is read for
  // itself and orders no other memory.
  for (std::size_t k = 0; k < AnunciosSeleçao::IDS.size(); ++k)
    if (AnunciosSeleçao::IDS[k].load(std::memory_order_relaxed) == 1)
      unlocked.push_back(static_cast<int>(k) + 1);
  out << "  car slots unlocked by a rewarded ad: " << listed(unlocked) << "\n";
  if (runtime.platform().prefs != nullptr) {
    PrefsStore& prefs = *runtime.platform().prefs;
    std::string stored;
    for (int n = 1; n <= 5; ++n) {
      const std::string key = "CarroAd" + std::to_string(n);
      // `hasKey()` separates a key that was never stored, shown as "unset", from a stored zero.
      stored += fmt::format("{}{} {}", n == 1 ? "" : ", ", key,
                            prefs.hasKey(key) ? floatText(prefs.getFloat(key)) : "unset");
    }
    out << "  stored: " << stored << "\n";
  }
  for (SoundSource* source : componentsOf<SoundSource>(scene)) {
    out << "  " << source->object().path() << ": ";
    if (!source->clip())
      out << "no clip\n";
    else
      out << fmt::format("a clip of {:.1f} s, {}\n", source->clip()->seconds(),
                         source->isPlaying() ? "playing" : "not playing");
  }
  // The level has to be a valid index into `qualityLevels()`; `Session::open()` lets only such
  // values through from --quality.
  const int level = runtime.qualityLevel();
  out << "  graphics quality: level " << level << ", \""
      << runtime.qualityLevels()[static_cast<std::size_t>(level)].name << "\"\n";
}

}  // namespace rodovia
