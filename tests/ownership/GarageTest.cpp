// The garage: sales, and how a sale reaches the world through the dealership's fleet state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ownership/FleetScene.h"

namespace rodovia::testing {
namespace {

// Checks all twenty operations against all twenty slots, from Venda1 with slot 0 to Venda20 with
// slot 19, so a sale that touched a neighbouring slot as well would fail.
TEST(GarageSale, VendaNSellsSlotNMinusOne) {
  FleetScene s;
  for (int n = 1; n <= 20; ++n) {
    // Everything is switched on again before each sale. Otherwise the slots sold in earlier rounds
    // would still be off and the comparison with !sold would fail.
    for (std::int32_t k = 0; k < 20; ++k) {
      s.garage->CarrosDrop[k] = true;
      s.groups[static_cast<std::size_t>(k)].setActive(true);
    }
    // Setting the count back to 5 makes 4 the right answer in each round, where a running count
    // would drift down.
    s.dealer->CarrosSpawnados = 5.0f;
    s.sell(n);
    EXPECT_EQ(s.dealer->CarrosSpawnados, 4.0f) << "Venda" << n;
    for (std::int32_t k = 0; k < 20; ++k) {
      const bool sold = k == n - 1;
      EXPECT_EQ(s.garage->CarrosDrop[k], !sold) << "Venda" << n << ", slot " << k;
      EXPECT_EQ(s.groups[static_cast<std::size_t>(k)].activeSelf(), !sold)
          << "Venda" << n << ", slot " << k;
    }
  }
}

// A sale does not look at the dropped flag: every sale lowers the count.
struct SalesCase {
  const char* name;
  std::vector<std::int32_t> bought;  // slots bought first
  std::vector<int> sales;            // Venda numbers, in order
  float count;                       // CarrosSpawnados afterwards
};

class GarageSales : public ::testing::TestWithParam<SalesCase> {};

// No frame runs between or after the sales, so the count, the dropped flag and the group are
// checked as the sale itself leaves them.
TEST_P(GarageSales, EachSaleLowersTheCount) {
  const SalesCase& c = GetParam();
  FleetScene s;
  for (std::int32_t slot : c.bought) s.buy(slot);
  for (int n : c.sales) s.sell(n);
  EXPECT_EQ(s.dealer->CarrosSpawnados, c.count);
  for (int n : c.sales) {
    EXPECT_FALSE(s.garage->CarrosDrop[n - 1]);
    EXPECT_FALSE(s.groups[static_cast<std::size_t>(n - 1)].activeSelf());
  }
}

// The counts follow from one up per purchase and one down per sale: 0 - 1 = -1, then 1 - 1 = 0,
// and for the slot sold twice 2 - 1 - 1 = 0, although the car in slot 8 was never sold.
INSTANTIATE_TEST_SUITE_P(Sales, GarageSales,
                         ::testing::Values(SalesCase{"NeverBoughtSlot", {}, {6}, -1.0f},
                                           SalesCase{
                                               "NeverBoughtSlotBesideABoughtOne", {2}, {6}, 0.0f},
                                           SalesCase{"SameSlotTwice", {2, 8}, {3, 3}, 0.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The garage copies the dropped flags over the bought flags, and the dealership's refresh hides
// the world car of a slot no longer bought; which of the two runs first in a frame is the scene's
// order.
struct OrderCase {
  const char* name;
  bool garageFirst;
  std::int32_t slot;
  int framesToLeave;
};

class GarageSaleReachesTheWorld : public ::testing::TestWithParam<OrderCase> {};

TEST_P(GarageSaleReachesTheWorld, InOneOrTwoFrames) {
  const OrderCase& c = GetParam();
  FleetScene s({.garageFirst = c.garageFirst});
  const auto k = static_cast<std::size_t>(c.slot);
  s.buy(c.slot);
  // Two frames let the purchase pass through both components whichever runs first, so the world is
  // steady before the sale.
  s.frames(2);
  ASSERT_TRUE(s.worldCars[k].activeInWorld());

  s.sell(c.slot + 1);
  EXPECT_TRUE(s.worldCars[k].activeSelf()) << "a sale leaves the world car to the refresh";
  EXPECT_TRUE(s.dealer->CarrosComprados[c.slot]) << "a sale leaves the bought flag to the copy";
  int frames = 0;
  // The limit of five frames ends the loop if the car never leaves, and the count of frames then
  // fails the test.
  while (s.worldCars[k].activeSelf() && frames < 5) {
    s.frames();
    ++frames;
    EXPECT_FALSE(s.dealer->CarrosComprados[c.slot]) << "after frame " << frames;
  }
  // With the garage first, the copy clears the bought flag and the refresh hides the car in the
  // same frame, so 1. With the dealership first, frame 1 refreshes while the flag is still set and
  // copies afterwards, so the car goes in frame 2.
  EXPECT_EQ(frames, c.framesToLeave);
}

INSTANTIATE_TEST_SUITE_P(Orders, GarageSaleReachesTheWorld,
                         ::testing::Values(OrderCase{"GarageFirst", true, 3, 1},
                                           OrderCase{"DealershipFirst", false, 3, 2},
                                           OrderCase{"FirstSlot", false, 0, 2},
                                           OrderCase{"LastSlotGarageFirst", true, 19, 1},
                                           OrderCase{"LastSlot", false, 19, 2}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Three purchases bring up the warning and hide the buy button. The sale takes the count from 3 to
// 2 and the car leaves, yet three frames change neither object; entering again does.
TEST(GarageSale, FromThreeToTwoTheWarningStaysUntilTheNextEntry) {
  FleetScene s;
  for (std::int32_t slot : {1, 5, 9}) s.buy(slot);
  ASSERT_TRUE(s.limitWarning.activeSelf());

  s.sell(6);
  s.frames(3);
  EXPECT_EQ(s.dealer->CarrosSpawnados, 2.0f);
  EXPECT_FALSE(s.worldCars[5].activeSelf());
  EXPECT_TRUE(s.limitWarning.activeSelf());
  EXPECT_FALSE(s.buyObject.activeSelf());

  s.enterDealership();
  EXPECT_FALSE(s.limitWarning.activeSelf());
  EXPECT_TRUE(s.buyObject.activeSelf());
}

TEST(GarageSale, ASlotBoughtAgainStaysBought) {
  FleetScene s;
  s.buy(7);
  s.sell(8);
  s.frames(2);
  ASSERT_FALSE(s.worldCars[7].activeSelf());

  s.buy(7);
  // Three frames give the garage's copy time to run. Had the second purchase not set the dropped
  // flag again, the copy would clear the bought flag and the car would vanish.
  s.frames(3);
  EXPECT_TRUE(s.worldCars[7].activeSelf());
  EXPECT_TRUE(s.dealer->CarrosComprados[7]);
  EXPECT_TRUE(s.garage->CarrosDrop[7]);
  EXPECT_TRUE(s.groups[7].activeSelf());
  EXPECT_EQ(s.dealer->CarrosSpawnados, 1.0f);
}

}  // namespace
}  // namespace rodovia::testing
