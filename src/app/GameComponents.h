#pragma once

namespace rodovia {

class Registry;

// Every component type of the game and of the runtime, as the registry serves them.
void addAllComponents(Registry& registry);

}  // namespace rodovia
