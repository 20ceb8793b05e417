// A place's label keeps clear of the game's UI, which is drawn over it: a plate that a button,
// a panel or the map would hide hangs just below it instead, below each in turn when they
// stack, and is not drawn when there is no room left below.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "ui/Wayfinding.h"

namespace rodovia::ui {
namespace {

TEST(SignClearance, APlateHiddenByTheUiHangsJustBelowWhatHidesIt) {
  const ScreenRect plate{100, 100, 80, 30};
  struct Case {
    const char* what;
    std::vector<ScreenRect> obstacles;
    std::optional<ScreenRect> placed;
  };
  const Case cases[] = {
      {"nothing in the way", {}, plate},
      {"a button elsewhere", {{300, 100, 50, 50}}, plate},
      {"a button touching its top edge", {{100, 60, 80, 40}}, plate},
      {"a button over it", {{90, 90, 60, 20}}, ScreenRect{100, 114, 80, 30}},
      {"a row of buttons, then a panel under the row",
       {{140, 80, 40, 40}, {60, 125, 200, 30}},
       ScreenRect{100, 159, 80, 30}},
      {"buttons given in any order",
       {{60, 125, 200, 30}, {140, 80, 40, 40}},
       ScreenRect{100, 159, 80, 30}},
      {"no room below the panel", {{0, 90, 400, 190}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto placed = clearOf(plate, c.obstacles, 4.0f, 300.0f);
    ASSERT_EQ(placed.has_value(), c.placed.has_value());
    if (!placed) continue;
    EXPECT_EQ(placed->x, c.placed->x);
    EXPECT_EQ(placed->y, c.placed->y);
    EXPECT_EQ(placed->w, c.placed->w);
    EXPECT_EQ(placed->h, c.placed->h);
  }
}

}  // namespace
}  // namespace rodovia::ui
