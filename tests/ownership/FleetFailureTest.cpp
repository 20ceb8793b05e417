// What an incomplete scene does to the dealership and the garage: the operation stops at the
// failing step, the steps before it keep their effect, and the next frame runs normally.

#include <gtest/gtest.h>

#include <string>

#include "host/Errors.h"
#include "ownership/FleetScene.h"

namespace rodovia::testing {
namespace {

int countContaining(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// Per-slot arrays shorter than the twenty slots: every refresh (and, for the bought flags,
// every copy) stops at the first missing slot.
struct ShortArrayCase {
  const char* name;
  std::size_t worldCars;
  std::size_t boughtFlags;
  int refreshErrors;  // per frame, from SelectionCar.onFrame
  int copyErrors;     // per frame, from Garagem.onFrame
};

class FleetShortArrays : public ::testing::TestWithParam<ShortArrayCase> {};

TEST_P(FleetShortArrays, LowerSlotsKeepTheirEffect) {
  const ShortArrayCase& c = GetParam();
  FleetScene s({.worldCars = c.worldCars, .boughtFlags = c.boughtFlags});
  s.garage->CarrosDrop[3] = true;
  s.dealer->CarrosComprados[3] = true;
  s.dealer->IndexCar = 3;  // bought: the notice step must change what entering set
  s.dealer->CarrosSpawnados = 3.0f;
  s.enterDealership();
  ASSERT_TRUE(s.buyButton().enabled());
  for (int frame = 1; frame <= 3; ++frame) {
    s.frames();
    const auto errors = s.takeErrors();
    EXPECT_EQ(errors.size(), static_cast<std::size_t>(c.refreshErrors + c.copyErrors))
        << "frame " << frame;
    EXPECT_EQ(countContaining(errors, "SelectionCar.onFrame: IndexOutOfRange"), c.refreshErrors);
    EXPECT_EQ(countContaining(errors, "Garagem.onFrame: IndexOutOfRange"), c.copyErrors);
  }
  // Everything before the world cars was refreshed, and the world cars below the gap too.
  EXPECT_TRUE(s.dealer->LimiteDeVeiculos);
  EXPECT_TRUE(s.models[3].activeSelf());
  EXPECT_TRUE(s.previousObject.activeSelf());
  EXPECT_FALSE(s.buyButton().enabled());
  EXPECT_TRUE(s.boughtNotice().enabled());
  EXPECT_TRUE(s.worldCars[3].activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Arrays, FleetShortArrays,
                         ::testing::Values(ShortArrayCase{"WorldCars", 12, 20, 1, 0},
                                           ShortArrayCase{"BoughtFlags", 20, 12, 1, 1}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A selection that is not a showroom index stops every refresh in the showroom step: the
// buttons, the notice and the world cars are no longer refreshed.
class FleetSelectionOutsideShowroom : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(FleetSelectionOutsideShowroom, RefreshStopsInTheShowroom) {
  FleetScene s;
  s.dealer->IndexCar = 1;
  s.enterDealership();
  s.frames();
  s.garage->CarrosDrop[3] = true;
  s.dealer->CarrosComprados[3] = true;
  s.dealer->CarrosSpawnados = 3.0f;
  s.nextObject.setActive(false);
  s.previousObject.setActive(false);
  s.takeErrors();

  s.dealer->IndexCar = GetParam();
  for (int frame = 1; frame <= 2; ++frame) {
    s.frames();
    const auto errors = s.takeErrors();
    ASSERT_EQ(errors.size(), 1u) << "frame " << frame;
    EXPECT_EQ(countContaining(errors, "SelectionCar.onFrame: IndexOutOfRange"), 1);
  }
  EXPECT_TRUE(s.dealer->LimiteDeVeiculos);
  // The walk stopped at its first model: switched off, and the model shown before left on.
  EXPECT_FALSE(s.models[0].activeSelf());
  EXPECT_TRUE(s.models[1].activeSelf());
  EXPECT_FALSE(s.nextObject.activeSelf());
  EXPECT_FALSE(s.previousObject.activeSelf());
  EXPECT_FALSE(s.worldCars[3].activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Indices, FleetSelectionOutsideShowroom, ::testing::Values(-1, 20, 25));

TEST(FleetFailure, AGarageWithoutItsDealershipChangesNothing) {
  FleetScene s;
  s.buy(3);
  s.garage->Script.reset();
  s.takeErrors();

  s.frames(2);
  const auto errors = s.takeErrors();
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(countContaining(errors, "Garagem.onFrame: MissingReference"), 2);

  EXPECT_THROW(s.garage->Venda4(), MissingReference);
  EXPECT_EQ(s.dealer->CarrosSpawnados, 1.0f);
  EXPECT_TRUE(s.garage->CarrosDrop[3]);
  EXPECT_TRUE(s.groups[3].activeSelf());

  // Without the copy, a bought flag outlives its dropped flag and the car stays in the world.
  s.garage->CarrosDrop[3] = false;
  s.frames(2);
  EXPECT_TRUE(s.dealer->CarrosComprados[3]);
  EXPECT_TRUE(s.worldCars[3].activeSelf());
}

// A purchase without its garage stops at the dropped flag: the car is placed, the screen is
// back with the character and the slot is bought, the counting after it still runs, and the next
// frames run normally; the garage never recorded the car, so its copy takes the car away again.
TEST(FleetFailure, APurchaseWithoutItsGarageKeepsWhatWasDoneBeforeTheDroppedFlag) {
  FleetScene s;
  s.enterDealership();
  s.dealer->IndexCar = 6;
  s.frames();
  s.dealer->ScriptGaragem.reset();
  s.takeErrors();
  ASSERT_EQ(s.click(s.buyObject), Runtime::Click::Delivered);
  const auto errors = s.takeErrors();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(countContaining(errors, "SelectionCar.Iniciar: MissingReference"), 1);
  EXPECT_TRUE(s.worldCars[6].activeSelf());
  for (auto [object, shown] : s.switchedByAPurchase())
    EXPECT_EQ(object.activeSelf(), shown) << object.path();
  EXPECT_TRUE(s.dealer->CarrosComprados[6]);
  EXPECT_FALSE(s.garage->CarrosDrop[6]);
  EXPECT_FALSE(s.groups[6].activeSelf());
  EXPECT_EQ(s.dealer->CarrosSpawnados, 1.0f);

  s.frames(2);
  EXPECT_TRUE(s.takeErrors().empty());
  EXPECT_FALSE(s.dealer->CarrosComprados[6]);
  EXPECT_FALSE(s.worldCars[6].activeSelf());
}

TEST(FleetFailure, ASaleOfASlotMissingFromTheDroppedFlagsHasLoweredTheCount) {
  FleetScene s;
  s.garage->CarrosDrop.assign(std::vector<bool>(10, false));
  s.groups[14].setActive(true);
  s.dealer->CarrosSpawnados = 2.0f;
  EXPECT_THROW(s.sell(15), IndexOutOfRange);
  EXPECT_EQ(s.dealer->CarrosSpawnados, 1.0f);
  EXPECT_TRUE(s.groups[14].activeSelf());
}

}  // namespace
}  // namespace rodovia::testing
