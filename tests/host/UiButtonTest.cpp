// A click runs the scene's bindings first, then the listeners added by code, each in order, and
// is ignored while the button is disabled or not interactable or its object is inactive in the
// world.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/UiButton.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Second comes before First in scene order, so its listener is added first.
constexpr const char* kScene = R"js({"objects": [
  {"name": "Panel", "children": [{"name": "Go", "components": [{"type": "UiButton", "onClick": [
      "First:Recorder.Say(\"one\")", "Second:Recorder.Say(\"two\")", "First:Recorder.Poke"]}]}]},
  {"name": "Second", "components": [{"type": "Recorder", "fields": {"listenTo": "Panel/Go"}}]},
  {"name": "First", "components": [{"type": "Recorder", "fields": {"listenTo": "Panel/Go"}}]}
]})js";

TEST(UiButton, BindingsRunFirstThenListenersInTheOrderTheyWereAdded) {
  TestWorld world;
  world.load(kScene);
  auto& button = world.component<UiButton>("Panel/Go");
  auto& first = world.component<Recorder>("First");
  button.addListener(first, "Say", [&first] { first.Say("late"); });
  world.journal();
  EXPECT_EQ(world.click("Panel/Go"), Runtime::Click::Delivered);
  EXPECT_THAT(world.journal(),
              ElementsAre("First Say(one) @1", "Second Say(two) @1", "First Poke @1",
                          "Second Poke @1", "First Poke @1", "First Say(late) @1"));
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(UiButton, AClickIsIgnoredWhileDisabledNotInteractableOrInactiveInTheWorld) {
  struct Case {
    const char* name;
    void (*set)(TestWorld&, bool on);
    bool shown;  // whether the button is still on screen while it ignores clicks
  };
  const Case cases[] = {
      {"disabled", [](TestWorld& w, bool on) { w.component<UiButton>("Panel/Go").setEnabled(on); },
       true},
      {"not interactable",
       [](TestWorld& w, bool on) { w.component<UiButton>("Panel/Go").interactable = on; }, true},
      {"object inactive", [](TestWorld& w, bool on) { w.object("Panel/Go").setActive(on); }, false},
      {"parent inactive", [](TestWorld& w, bool on) { w.object("Panel").setActive(on); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    world.load(kScene);
    world.journal();
    c.set(world, false);
    EXPECT_EQ(world.click("Panel/Go"), Runtime::Click::Ignored);
    EXPECT_FALSE(world.component<UiButton>("Panel/Go").acceptsClicks());
    EXPECT_EQ(world.object("Panel/Go").activeInWorld(), c.shown);
    EXPECT_THAT(world.journal(), IsEmpty());
    c.set(world, true);
    EXPECT_EQ(world.click("Panel/Go"), Runtime::Click::Delivered);
    EXPECT_EQ(world.journal().size(), 5u);
  }
}

// How a scene opens a menu: setActive bindings show one object and hide another, here the
// button's own, after which it takes no more clicks.
TEST(UiButton, SetActiveBindingsShowAndHideObjects) {
  TestWorld world;
  world.load(R"js({"objects": [
    {"name": "Menu", "active": false},
    {"name": "Open", "components": [
        {"type": "UiButton", "onClick": ["Menu:setActive(true)", "Open:setActive(false)"]}]}]})js");
  EXPECT_EQ(world.click("Open"), Runtime::Click::Delivered);
  EXPECT_TRUE(world.object("Menu").activeInWorld());
  EXPECT_FALSE(world.object("Open").activeInWorld());
  EXPECT_EQ(world.click("Open"), Runtime::Click::Ignored);
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(UiButton, AClickOnAnObjectWithoutAButtonReachesNothing) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "Plain", "components": [{"type": "Recorder"}]}]})");
  world.journal();
  EXPECT_EQ(world.click("Plain"), Runtime::Click::NoButton);
  EXPECT_THAT(world.journal(), IsEmpty());
}

}  // namespace
}  // namespace rodovia::test
