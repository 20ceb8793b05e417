#pragma once
// The state of the game at the end of a story run, as a newcomer reads it: the cars owned and in
// the world, the unlocked slots, the five stored values, what plays, the quality level.

#include <functional>
#include <iosfwd>
#include <vector>

namespace rodovia {

class Runtime;

// What the summary tells beyond the scene's fields: class-wide values that game code keeps. The
// app, which links the game, reads them for the summary; a front end includes no game code.
struct GameStanding {
  std::function<std::vector<int>()> adUnlockedSlots;  // car slot numbers, from 1
};

void printStorySummary(Runtime& runtime, const GameStanding& game, std::ostream& out);

}  // namespace rodovia
