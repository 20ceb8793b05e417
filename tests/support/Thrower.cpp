/*
 * Raises a chosen failure from a chosen hook or on demand. Each hook passes its name to failIn(),
 * which calls Fire() if `in` matches; a button or a binding reaches Fire() directly.
 */
#include "support/Thrower.h"

#include <new>
#include <stdexcept>

namespace rodovia::test {

void Thrower::describe(Describer<Thrower>& d) {
  d.field("kind", &Thrower::kind)
      .oneOf({"runtime_error", "bad_alloc", "int", "MissingReference", "IndexOutOfRange"});
  d.field("in", &Thrower::in).oneOf({"none", "onCreate", "onStart", "onFrame"});
  d.field("steps", &Thrower::steps);
  d.field("target", &Thrower::target);
  d.field("slots", &Thrower::slots);
  d.field("listenTo", &Thrower::listenTo);
  d.operation("Fire", &Thrower::Fire);
}

void Thrower::onCreate() {
  // Comes before failIn(), which may throw, so the button is connected even when onCreate fails.
  if (listenTo.isSet()) listenTo->addListener(*this, "Fire", [this] { Fire(); });
  failIn("onCreate");
}

void Thrower::Fire() {
  ++steps;
  if (kind == "runtime_error") throw std::runtime_error("the engine overheated");
  if (kind == "bad_alloc") throw std::bad_alloc();
  if (kind == "int") throw 42;
  if (kind == "MissingReference") target->Poke();
  // The index throws before the addition is stored, so `steps` keeps just the count from above: 0
  // becomes 1.
  if (kind == "IndexOutOfRange") steps += slots[2];
}

}  // namespace rodovia::test
