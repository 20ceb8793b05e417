// The dealership: the three-car limit, browsing the showroom, the buy button and the bought
// notice, and what entering the dealership sets.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ownership/FleetScene.h"

namespace rodovia::testing {
namespace {

TEST(DealershipLimit, TheThirdPurchaseIsTheLast) {
  FleetScene s;
  s.buy(4);
  s.buy(7);
  ASSERT_EQ(s.dealer->CarrosSpawnados, 2.0f);
  ASSERT_FALSE(s.limitWarning.activeSelf());

  s.buy(11);
  EXPECT_TRUE(s.worldCars[11].activeInWorld());
  EXPECT_TRUE(s.groups[11].activeSelf());
  EXPECT_TRUE(s.garage->CarrosDrop[11]);
  // The screen goes back to the character.
  for (auto [object, shown] : s.switchedByAPurchase())
    EXPECT_EQ(object.activeSelf(), shown) << object.path();
  EXPECT_EQ(s.dealer->CarrosSpawnados, 3.0f);
  EXPECT_FALSE(s.buyObject.activeSelf());
  EXPECT_TRUE(s.limitWarning.activeSelf());

  // Back in the showroom at three cars, a purchase that reached Iniciar would change nothing.
  s.enterDealership();
  s.dealer->IndexCar = 15;
  s.frames();
  s.dealer->Iniciar();
  EXPECT_FALSE(s.worldCars[15].activeSelf());
  EXPECT_FALSE(s.dealer->CarrosComprados[15]);
  EXPECT_FALSE(s.garage->CarrosDrop[15]);
  EXPECT_FALSE(s.groups[15].activeSelf());
  EXPECT_FALSE(s.character.activeSelf());
  EXPECT_TRUE(s.showroom.activeSelf());
}

// The count is a float that sales can take below zero and the main-menu start above three.
struct CountCase {
  float count;
  bool limitFlag;  // LimiteDeVeiculos after a refresh
  bool buys;       // whether Iniciar places the selected car
};

class DealershipCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(DealershipCount, LimitFlagAndPurchase) {
  const CountCase c = GetParam();
  FleetScene s;
  s.enterDealership();
  s.dealer->CarrosSpawnados = c.count;
  s.dealer->IndexCar = 6;
  s.frames();
  EXPECT_EQ(s.dealer->LimiteDeVeiculos, c.limitFlag);

  s.dealer->Iniciar();
  EXPECT_EQ(s.worldCars[6].activeSelf(), c.buys);
  EXPECT_EQ(s.dealer->CarrosComprados[6], c.buys);
  EXPECT_EQ(s.garage->CarrosDrop[6], c.buys);
  EXPECT_EQ(s.character.activeSelf(), c.buys);
}

INSTANTIATE_TEST_SUITE_P(Counts, DealershipCount,
                         ::testing::Values(CountCase{-1.0f, false, true},
                                           CountCase{0.0f, false, true},
                                           CountCase{2.0f, false, true},
                                           CountCase{3.0f, true, false},
                                           CountCase{4.0f, false, false}));

TEST(DealershipLimit, AtFourTheBuyButtonStaysHidden) {
  FleetScene s;
  s.dealer->CarrosSpawnados = 4.0f;
  s.enterDealership();
  s.frames();
  EXPECT_TRUE(s.limitWarning.activeSelf());
  EXPECT_FALSE(s.buyObject.activeSelf());
  EXPECT_EQ(s.click(s.buyObject), Runtime::Click::Ignored);
  EXPECT_EQ(s.dealer->CarrosSpawnados, 4.0f);
}

// Entering sets the buy button from slot 0 whatever is selected; the next refresh sets it from
// the selected slot.
struct EntryCase {
  bool slot0Bought;
  bool selectedBought;
};

class DealershipEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DealershipEntry, BuyButtonFollowsSlotZeroUntilTheNextRefresh) {
  const EntryCase c = GetParam();
  FleetScene s;
  constexpr std::int32_t kSelected = 5;
  for (auto [slot, bought] :
       {std::pair{0, c.slot0Bought}, std::pair{kSelected, c.selectedBought}}) {
    s.dealer->CarrosComprados[slot] = bought;
    s.garage->CarrosDrop[slot] = bought;
  }
  s.dealer->IndexCar = kSelected;
  s.enterDealership();
  s.frames();
  ASSERT_EQ(s.buyButton().enabled(), !c.selectedBought);

  s.enterDealership();
  EXPECT_EQ(s.buyButton().enabled(), !c.slot0Bought);
  EXPECT_EQ(s.dealer->IndexCar, kSelected);
  s.frames();
  EXPECT_EQ(s.buyButton().enabled(), !c.selectedBought);
}

INSTANTIATE_TEST_SUITE_P(Slots, DealershipEntry,
                         ::testing::Values(EntryCase{true, false}, EntryCase{false, true}));

// Browsing is bounded only by hiding the buttons at the ends of the row.
struct BoundCase {
  std::int32_t index;
  float bound;
  bool next;
  bool previous;
};

class DealershipBrowse : public ::testing::TestWithParam<BoundCase> {};

TEST_P(DealershipBrowse, ButtonsAtTheEndsOfTheRow) {
  const BoundCase c = GetParam();
  FleetScene s;
  s.dealer->QuantidadeCarros = c.bound;
  s.dealer->IndexCar = c.index;
  s.enterDealership();
  s.frames();
  EXPECT_EQ(s.nextObject.activeSelf(), c.next);
  EXPECT_EQ(s.previousObject.activeSelf(), c.previous);
  for (std::size_t i = 0; i < s.models.size(); ++i)
    EXPECT_EQ(s.models[i].activeSelf(), static_cast<std::int32_t>(i) == c.index) << "model " << i;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Bounds, DealershipBrowse,
    ::testing::Values(BoundCase{0, 19.0f, true, false}, BoundCase{1, 19.0f, true, true},
                      BoundCase{18, 19.0f, true, true}, BoundCase{19, 19.0f, false, true},
                      BoundCase{19, kNaN, true, true}, BoundCase{0, kNaN, true, false}));

TEST(DealershipBrowsing, TheButtonsWalkSlotsZeroToNineteen) {
  FleetScene s;
  s.enterDealership();
  s.frames();
  for (int i = 0; i < 19; ++i) {
    ASSERT_EQ(s.click(s.nextObject), Runtime::Click::Delivered) << "at slot " << i;
    s.frames();
  }
  EXPECT_EQ(s.dealer->IndexCar, 19);
  EXPECT_TRUE(s.models[19].activeSelf());
  EXPECT_EQ(s.click(s.nextObject), Runtime::Click::Ignored);

  for (int i = 19; i > 0; --i) {
    ASSERT_EQ(s.click(s.previousObject), Runtime::Click::Delivered) << "at slot " << i;
    s.frames();
  }
  EXPECT_EQ(s.dealer->IndexCar, 0);
  EXPECT_EQ(s.click(s.previousObject), Runtime::Click::Ignored);
  EXPECT_EQ(s.dealer->IndexCar, 0);
}

TEST(DealershipBrowsing, WithANaNBoundTheNextButtonWalksPastTheRow) {
  FleetScene s;
  s.dealer->QuantidadeCarros = kNaN;
  s.dealer->IndexCar = 19;
  s.enterDealership();
  s.frames();
  ASSERT_EQ(s.click(s.nextObject), Runtime::Click::Delivered);
  EXPECT_EQ(s.dealer->IndexCar, 20);
  s.takeErrors();
  s.frames();
  EXPECT_EQ(s.takeErrors().size(), 1u) << "no model 20: the refresh stops in the showroom";
}

TEST(DealershipNotice, BuyButtonAndNoticeFollowTheSelectedSlot) {
  FleetScene s;
  s.buy(2);
  s.enterDealership();
  s.dealer->IndexCar = 2;
  s.frames();
  // Bought: the button stays visible but ignores clicks, and the notice shows.
  EXPECT_TRUE(s.buyObject.activeInWorld());
  EXPECT_FALSE(s.buyButton().enabled());
  EXPECT_TRUE(s.boughtNotice().enabled());
  EXPECT_EQ(s.click(s.buyObject), Runtime::Click::Ignored);
  EXPECT_EQ(s.dealer->CarrosSpawnados, 1.0f);

  s.click(s.nextObject);
  s.frames();
  EXPECT_TRUE(s.buyButton().enabled());
  EXPECT_FALSE(s.boughtNotice().enabled());
}

// Past slot 19 the refresh leaves the buy button and the notice as they are; the notice is
// hidden once, before the first refresh.
TEST(DealershipNotice, ASelectionPastTheSlotsLeavesButtonAndNoticeAlone) {
  FleetScene s({.models = 22});
  s.dealer->QuantidadeCarros = 21.0f;
  s.dealer->IndexCar = 20;
  s.enterDealership();
  s.buyButton().setEnabled(false);
  ASSERT_TRUE(s.boughtNotice().enabled());
  s.frames();
  EXPECT_TRUE(s.models[20].activeSelf());
  EXPECT_FALSE(s.buyButton().enabled());
  EXPECT_FALSE(s.boughtNotice().enabled());

  s.boughtNotice().setEnabled(true);
  s.frames();
  EXPECT_TRUE(s.boughtNotice().enabled());
  EXPECT_TRUE(s.takeErrors().empty());
}

}  // namespace
}  // namespace rodovia::testing
