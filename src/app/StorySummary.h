#pragma once
// The state of the game at the end of a story run, as a newcomer reads it: the cars owned and in
// the world, the unlocked slots, the five stored values, what plays, the quality level.

#include <iosfwd>

namespace rodovia {

class Runtime;

void printStorySummary(Runtime& runtime, std::ostream& out);

}  // namespace rodovia
