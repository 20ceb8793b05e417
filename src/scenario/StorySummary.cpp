/*
 * Prints a report of the current scene and platform state as indented lines of text.
 * printStorySummary gathers facts through dealerFacts, storedAdValues and the scene itself, and
 * the small helpers above it turn number lists into phrases. Lines whose source is absent are
 * either left out, as for the player and the stored values, or say "none" or "no clip".
 */
#include "scenario/StorySummary.h"

#include <ostream>
#include <string>

#include <fmt/format.h>

#include "engine/Runtime.h"
#include "host/AudioClip.h"
#include "host/FloatText.h"
#include "host/PrefsStore.h"
#include "host/SoundSource.h"
#include "scenario/GameFacts.h"

namespace rodovia {
namespace {

// "4, 5 and 6" for slots 3, 4 and 5: the numbers a player reads on the buttons.
std::string listed(const std::vector<int>& numbers) {
  if (numbers.empty()) return "none";
  std::string out;
  // The last of several numbers is joined by " and ", the others by commas: {2, 7} gives "2 and
  // 7". A single number takes the i == 0 case and gets no joiner.
  for (std::size_t i = 0; i < numbers.size(); ++i)
    out += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
  return out;
}

// "car 7", "cars 2 and 7": named as cars, so that a single number does not read as a count.
std::string cars(const std::vector<int>& numbers) {
  if (numbers.empty()) return "none";
  return (numbers.size() == 1 ? "car " : "cars ") + listed(numbers);
}

// Matches derived types as well, in the scene's entry order. The pointers do not own the
// components, so use them only while the scene still holds those.
template <class T>
std::vector<T*> componentsOf(Scene& scene) {
  std::vector<T*> out;
  for (std::size_t i = 0; i < scene.componentCount(); ++i)
    if (auto* c = dynamic_cast<T*>(scene.entry(i).component.get())) out.push_back(c);
  return out;
}

}  // namespace

void printStorySummary(Runtime& runtime, const GameStanding& game, std::ostream& out) {
  Scene& scene = runtime.scene();
  out << "\nWhere the game stands, in scene " << runtime.sceneName() << ":\n";
  for (const DealerFacts& dealer : dealerFacts(scene))
    out << "  cars owned: " << cars(dealer.owned) << "; in the world: " << cars(dealer.standing)
        << " (counted " << floatText(dealer.counted) << ")\n";
  // Where the player is: the object tagged "Player", the one distance culling measures from.
  if (const SceneObject player = scene.findWithTag("Player"); player.alive()) {
    const glm::vec3 at = player.position();
    out << fmt::format("  {} at ({:.1f}, {:.1f}, {:.1f}), {}\n", player.path(), at.x, at.y, at.z,
                       player.activeInWorld() ? "in the world" : "not in the world");
  }
  // Calling an empty std::function throws, so a game that supplies no reader is told as "none".
  const std::vector<int> unlocked =
      game.adUnlockedSlots ? game.adUnlockedSlots() : std::vector<int>{};
  out << "  car slots unlocked by a rewarded ad: " << listed(unlocked) << "\n";
  if (runtime.platform().prefs != nullptr) {
    std::string stored;
    // A key without a value is still listed, as "unset", so it cannot be mistaken for a stored
    // zero.
    for (const StoredValue& v : storedAdValues(*runtime.platform().prefs))
      stored += fmt::format("{}{} {}", stored.empty() ? "" : ", ", v.key,
                            v.value ? floatText(*v.value) : "unset");
    out << "  stored: " << stored << "\n";
  }
  for (SoundSource* source : componentsOf<SoundSource>(scene)) {
    out << "  " << source->object().path() << ": ";
    // Test the clip before asking for its length: a source may have none.
    if (!source->clip())
      out << "no clip\n";
    else
      out << fmt::format("a clip of {:.1f} s, {}\n", source->clip()->seconds(),
                         source->isPlaying() ? "playing" : "not playing");
  }
  const int level = runtime.qualityLevel();
  // operator[] does not check its index, so the level must lie within qualityLevels().
  out << "  graphics quality: level " << level << ", \""
      << runtime.qualityLevels()[static_cast<std::size_t>(level)].name << "\"\n";
}

}  // namespace rodovia
