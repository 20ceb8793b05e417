/*
 * Fills one registry with the host's components and then the five test components; a new test
 * component needs its own line here.
 */
#include "support/TestRegistry.h"

#include "support/Gauge.h"
#include "support/Probe.h"
#include "support/Recorder.h"
#include "support/Thrower.h"

namespace rodovia::test {

void addTestComponents(Registry& registry) {
  addHostComponents(registry);
  registry.add<Recorder>();
  registry.add<Thrower>();
  registry.add<Probe>();
  registry.add<Gauge>();
  registry.add<Convoy>();
}

}  // namespace rodovia::test
