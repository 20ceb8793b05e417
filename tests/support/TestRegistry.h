#pragma once
// The registry the runtime tests use: the host's components and the test components.

#include "engine/Registry.h"

namespace rodovia::test {

// Adds the host's components (addHostComponents) and every test component.
void addTestComponents(Registry& registry);

}  // namespace rodovia::test
