// The five shop panels: option n shows entry n - 1 of Botoes and hides the other ten, setting all
// eleven in index order.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "support/GameCalls.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A panel whose Botoes lists `entries` option objects (paths given), all starting active.
std::string panelScene(const std::string& type, const std::vector<std::string>& entries,
                       int objects) {
  // The number of objects and the list of entries are independent, so a test can list an object
  // twice or give a short or long Botoes. Doubled braces in the format string come out as single
  // ones.
  std::string options, list;
  for (int i = 0; i < objects; ++i)
    options += fmt::format("{}{{\"name\": \"O{}\"}}", i ? "," : "", i);
  for (std::size_t i = 0; i < entries.size(); ++i)
    list += fmt::format("{}\"Options/{}\"", i ? "," : "", entries[i]);
  return fmt::format(R"({{"objects": [
    {{"name": "Options", "children": [{}]}},
    {{"name": "Panel", "components": [{{"type": "{}", "fields": {{"Botoes": [{}]}}}}]}}]}})",
                     options, type, list);
}

// Entry i names object Oi, so an index into Botoes and an object number agree: 3 gives O0, O1, O2.
std::vector<std::string> firstObjects(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("O" + std::to_string(i));
  return names;
}

// Element i is the object's own active flag, whatever the state of its parent.
std::vector<bool> activity(TestWorld& world, int objects) {
  std::vector<bool> out;
  for (int i = 0; i < objects; ++i)
    out.push_back(world.object("Options/O" + std::to_string(i)).activeSelf());
  return out;
}

// What differs between the panels: the component type, the common start of its operation names,
// and whether the number after it is padded to two digits, as in B01 against Pintura1.
struct Panel {
  const char* type;
  const char* operationPrefix;
  bool twoDigits;
};

class EveryPanel : public ::testing::TestWithParam<Panel> {};

// All eleven calls share one world, so each must also hide the option shown by the call before it.
// The first must hide ten that start active.
TEST_P(EveryPanel, EachOfTheElevenOperationsShowsExactlyItsOwnOption) {
  const Panel panel = GetParam();
  TestWorld world;
  addGameComponents(world.registry);
  world.load(panelScene(panel.type, firstObjects(11), 11));
  for (int n = 1; n <= 11; ++n) {
    const std::string op = panel.twoDigits ? fmt::format("{}{:02}", panel.operationPrefix, n)
                                           : fmt::format("{}{}", panel.operationPrefix, n);
    call(world, fmt::format("Panel:{}.{}", panel.type, op));
    std::vector<bool> expected(11, false);
    expected[static_cast<std::size_t>(n - 1)] = true;
    EXPECT_EQ(activity(world, 11), expected) << op;
  }
  EXPECT_THAT(world.errors(), IsEmpty());
}

// The component type becomes the suffix of the test name, so it must be unique in this list and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Panels, EveryPanel,
                         ::testing::Values(Panel{"PinturaTodosCarros", "Pintura", false},
                                           Panel{"PadraoPinturaCarros", "Padrao", false},
                                           Panel{"AdesivoTodosCarros", "Adesivo", false},
                                           Panel{"LojadeSomTodosCarros", "LojaDeSom", false},
                                           Panel{"OficinaTodosCarros", "B", true}),
                         [](const auto& param) { return std::string(param.param.type); });

// Index order decides the outcome. Pintura3 shows O2 at index 2 and hides it again at index 7;
// Pintura8 hides it at index 2 and shows it at index 7.
TEST(OptionPanel, AnObjectListedTwiceEndsWithTheSettingOfItsHigherIndex) {
  TestWorld world;
  addGameComponents(world.registry);
  std::vector<std::string> entries = firstObjects(11);
  entries[7] = "O2";  // O2 stands at indices 2 and 7
  world.load(panelScene("PinturaTodosCarros", entries, 11));
  call(world, "Panel:PinturaTodosCarros.Pintura3");
  EXPECT_FALSE(world.object("Options/O2").activeSelf());
  call(world, "Panel:PinturaTodosCarros.Pintura8");
  EXPECT_TRUE(world.object("Options/O2").activeSelf());
}

// Entries 0 to 4 are set before index 5 fails, so O2 ends up shown and the other four hidden: the
// work done before the error stays in place.
TEST(OptionPanel, AShortArrayFailsAtTheFirstMissingIndexAfterSettingTheOnesBelow) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(panelScene("PinturaTodosCarros", firstObjects(5), 5));
  // Reading the errors also clears them, so the count of one below covers the call alone.
  world.errors();  // the load says the array is short
  call(world, "Panel:PinturaTodosCarros.Pintura3");
  EXPECT_EQ(activity(world, 5), (std::vector<bool>{false, false, true, false, false}));
  const auto errors = world.errors();
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(errors[0], HasSubstr("PinturaTodosCarros.Pintura3: IndexOutOfRange: index 5"));
}

// O11 starts active and O12 is switched off first, so a panel that wrongly hid or showed entries
// past index 10 would change one of them.
TEST(OptionPanel, EntriesBeyondTheEleventhAreNeverTouched) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(panelScene("OficinaTodosCarros", firstObjects(13), 13));
  world.object("Options/O12").setActive(false);
  call(world, "Panel:OficinaTodosCarros.B01");
  EXPECT_TRUE(world.object("Options/O11").activeSelf());
  EXPECT_FALSE(world.object("Options/O12").activeSelf());
  EXPECT_THAT(world.errors(), IsEmpty());
}

}  // namespace
}  // namespace rodovia::test
