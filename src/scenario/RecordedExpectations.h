#pragma once
// The expectations that close a recorded play session: the state a test of that session checks,
// as `expect` lines of the scenario language. The scene and the quality level; what each
// dealership owns and counts and which of its cars stand in the world; the values the ad-funded
// unlocks store; where the character and the car being driven stand; what clip each sound source
// holds and whether it plays; and which panels show: every UI element whose parent holds none (a
// panel, a lone button) is expected active or inactive wherever its parent is in the world.

#include <string>
#include <vector>

namespace rodovia {

class Runtime;

std::vector<std::string> recordedExpectations(Runtime& runtime);

// How far the character and a driven car may stand from where the session left them.
inline constexpr float kRecordedReach = 0.5f;

}  // namespace rodovia
