// The wheel and box pickers: which objects are shown for each choice, and where their next and
// previous buttons hide.

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "customisation/SelectionCaixas.h"
#include "customisation/SelecaoRodas.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::IsEmpty;

// Writes a row of numbered child objects as JSON, from which the scenes of both pickers are built.
// A scene pairs children() with paths() at the same prefix and count, so entry i of a picker's
// list is object i of the row. The tests set the choice on the component or click its buttons, run
// a frame, and then read which objects are active. That frame can't be left out, because the
// pickers apply a choice while a frame runs, not when the index is written.
std::string children(const char* prefix, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += fmt::format("{}{{\"name\": \"{}{}\"}}", i ? "," : "", prefix, i);
  return out;
}

// The prefix and count must match those given to children(), or the list names objects that don't
// exist. For "Wheels", "W" and 2 it gives "Wheels/W0","Wheels/W1"; a count of 0 gives an empty
// list.
std::string paths(const char* parent, const char* prefix, int count) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += fmt::format("{}\"{}/{}{}\"", i ? "," : "", parent, prefix, i);
  return out;
}

// 76 wheel objects: the 72 of the eighteen choices and four more, which must stay hidden.
constexpr int kWheels = 76;

// The limits are passed as text and land in the JSON without quotes, so they are read as numbers.
// Doubled braces are fmt's way to write one literal brace.
std::string wheelScene(const char* frente, const char* traz) {
  return fmt::format(R"({{"objects": [
    {{"name": "Wheels", "children": [{}]}},
    {{"name": "Next", "components": [{{"type": "UiButton"}}]}},
    {{"name": "Previous", "components": [{{"type": "UiButton"}}]}},
    {{"name": "Picker", "components": [{{"type": "SeleçaoRodas", "fields": {{
        "Rodas": [{}], "BotaoProximo": "Next", "BotaoAnterior": "Previous",
        "QuantidadeFrente": {}, "QuantidadeTraz": {}}}}}]}}]}})",
                     children("W", kWheels), paths("Wheels", "W", kWheels), frente, traz);
}

// Goes through all 76 wheels, not just the expected group, so a wheel wrongly left showing makes
// the comparison fail as well.
std::set<int> activeWheels(TestWorld& world) {
  std::set<int> out;
  for (int i = 0; i < kWheels; ++i)
    if (world.object("Wheels/W" + std::to_string(i)).activeSelf()) out.insert(i);
  return out;
}

TEST(WheelPicker, EveryChoiceShowsExactlyItsOwnFourWheels) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(wheelScene("18", "0"));
  auto& picker = world.component<SeleçaoRodas>("Picker");
  // Runs one past the last full group: choice 17 shows wheels 68 to 71, and 18 is the choice
  // without a group. The same world is kept, so each step also proves that the previous group was
  // hidden.
  for (int choice = 0; choice <= 18; ++choice) {
    picker.RodasIndex = choice;
    world.frames();
    // Choice 18 has no group: the single entry the showing loop leaves is all that shows.
    const std::set<int> expected =
        choice == 18 ? std::set<int>{18}
                     : std::set<int>{4 * choice, 4 * choice + 1, 4 * choice + 2, 4 * choice + 3};
    EXPECT_EQ(activeWheels(world), expected) << "choice " << choice;
  }
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(WheelPicker, ButtonsHideAtTheLimitsAndStepTheChoice) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(wheelScene("17", "0"));
  auto& picker = world.component<SeleçaoRodas>("Picker");
  world.frames();
  EXPECT_FALSE(world.object("Previous").activeSelf());
  EXPECT_TRUE(world.object("Next").activeSelf());

  // The picker wires its own listeners before the first frame.
  for (int i = 0; i < 17; ++i) {
    // Delivered is asserted so that a click that doesn't reach the button stops the test here,
    // instead of showing up later as a wrong index.
    ASSERT_EQ(world.click("Next"), Runtime::Click::Delivered);
    world.frames();
  }
  EXPECT_EQ(picker.RodasIndex, 17);
  EXPECT_FALSE(world.object("Next").activeSelf());
  EXPECT_TRUE(world.object("Previous").activeSelf());
  EXPECT_EQ(activeWheels(world), (std::set<int>{68, 69, 70, 71}));

  // One step back from 17 gives 16, which equals neither limit, so both buttons must show again.
  world.click("Previous");
  world.frames();
  EXPECT_EQ(picker.RodasIndex, 16);
  EXPECT_TRUE(world.object("Next").activeSelf());
  EXPECT_TRUE(world.object("Previous").activeSelf());
}

TEST(WheelPicker, ALimitThatEqualsNoChoiceNeverHidesItsButton) {
  // Neither value equals a whole choice: 17.5 lies between two, and NaN compares unequal to
  // everything. This pins the hiding to equality; a test of "index <= limit" would hide Previous
  // at choice 0 with a limit of 17.5.
  for (const float limit : {17.5f, std::numeric_limits<float>::quiet_NaN()}) {
    TestWorld world;
    addGameComponents(world.registry);
    world.load(wheelScene("0", "0"));
    auto& picker = world.component<SeleçaoRodas>("Picker");
    // Written to the component after loading because JSON has no way to write NaN.
    picker.QuantidadeFrente = limit;
    picker.QuantidadeTraz = limit;
    for (int choice : {0, 17}) {
      picker.RodasIndex = choice;
      world.frames();
      EXPECT_TRUE(world.object("Next").activeSelf()) << limit << " at " << choice;
      EXPECT_TRUE(world.object("Previous").activeSelf()) << limit << " at " << choice;
    }
  }
}

// QuantidadeCaixas stays 4 whatever the number of boxes, so five boxes fit the limits exactly and
// zero boxes leave the list short of them.
std::string boxScene(int boxes) {
  return fmt::format(R"({{"objects": [
    {{"name": "Boxes", "children": [{}]}},
    {{"name": "Next"}}, {{"name": "Previous"}},
    {{"name": "Picker", "components": [{{"type": "SelectionCaixas", "fields": {{
        "Caixas": [{}], "QuantidadeCaixas": 4, "BotaoProximo": "Next",
        "BotaoAnterior": "Previous"}}}}]}}]}})",
                     children("C", boxes), paths("Boxes", "C", boxes));
}

TEST(BoxPicker, ShowsTheChosenBoxAndHidesEachButtonAtItsEnd) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(boxScene(5));
  auto& picker = world.component<SelectionCaixas>("Picker");
  struct Case {
    int index;
    bool next, previous;
  };
  // Both ends and one choice in the middle: at 0 Previous hides, at 4 Next hides, at 2 neither
  // does.
  for (const Case c : {Case{0, true, false}, Case{2, true, true}, Case{4, false, true}}) {
    picker.Index = c.index;
    world.frames();
    EXPECT_EQ(world.object("Next").activeSelf(), c.next) << c.index;
    EXPECT_EQ(world.object("Previous").activeSelf(), c.previous) << c.index;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(world.object("Boxes/C" + std::to_string(i)).activeSelf(), i == c.index);
  }
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(BoxPicker, AnEmptyRowTouchesNoBoxButStillUpdatesTheButtons) {
  TestWorld world;
  addGameComponents(world.registry);
  const auto problems = world.load(boxScene(0));
  ASSERT_EQ(problems.size(), 1u);  // the level designer is told that browsing reaches box 4
  EXPECT_EQ(problems[0].message, "Caixas has 0 boxes; browsing reaches box 4");
  // Drops what loading logged, so the last expectation speaks for the frames alone.
  world.errors();
  // The last choice on an empty list: reading entry 4 would be out of range, while the limit of 4
  // must still hide Next.
  world.component<SelectionCaixas>("Picker").Index = 4;
  world.frames();
  EXPECT_FALSE(world.object("Next").activeSelf());
  EXPECT_TRUE(world.object("Previous").activeSelf());
  EXPECT_THAT(world.errors(), IsEmpty());
}

}  // namespace
}  // namespace rodovia::test
