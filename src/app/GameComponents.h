#pragma once

namespace rodovia {

class Registry;

// Every component type of the game.
void addGameComponents(Registry& registry);
// The runtime's own component types and the game's: what a run serves.
void addAllComponents(Registry& registry);

}  // namespace rodovia
