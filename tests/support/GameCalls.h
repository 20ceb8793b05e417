#pragma once
// Game tests call operations the way a scene binding does, and read what the log said.

#include <string_view>

#include <gtest/gtest.h>

#include "engine/Binding.h"
#include "support/TestWorld.h"

namespace rodovia::test {

// Runs "Object:Component.Operation" (or with ("text")) as a click on a bound button would:
// contained, so a failure becomes an error line.
inline void call(TestWorld& world, std::string_view binding) {
  auto spec = parseBinding(binding);
  ASSERT_TRUE(std::holds_alternative<BindingSpec>(spec)) << binding;
  const BindingSpec& s = std::get<BindingSpec>(spec);
  auto bound = bindTo(world.object(s.objectPath), s, world.registry);
  ASSERT_TRUE(std::holds_alternative<UiButton::Listener>(bound))
      << binding << ": " << std::get<std::string>(bound);
  world.runtime.invoke(std::get<UiButton::Listener>(bound));
}

}  // namespace rodovia::test
