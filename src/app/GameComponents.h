#pragma once

namespace rodovia {

class Registry;
struct GameStanding;

// Every component type of the game.
void addGameComponents(Registry& registry);
// The runtime's own component types (with the physics' rules for check) and the game's: what a
// run serves.
void addAllComponents(Registry& registry);
// The game's class-wide values that the end-of-run summary tells.
GameStanding gameStanding();

}  // namespace rodovia
