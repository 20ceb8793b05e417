// Where a rect of the 1280 x 720 reference screen lands in the window for each anchor and
// window size, how elements without a rect stack, and which element a pointer meets.

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/UiLayout.h"

namespace rodovia::ui {
namespace {

void expectRect(const ScreenRect& got, const ScreenRect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.w, want.w);
  EXPECT_FLOAT_EQ(got.h, want.h);
}

TEST(UiLayout, EachAnchorMeasuresTheRectFromItsEdgeOrMiddle) {
  struct Case {
    const char* anchor;
    int width;
    int height;
    ScreenRect want;
  };
  // [20, 10, 200, 50] in each corner, edge and the middle; positive offsets point inwards.
  const Case cases[] = {
      {"top-left", 1280, 720, {20, 10, 200, 50}},
      {"top", 1280, 720, {560, 10, 200, 50}},  // centre at 640 + 20
      {"top-right", 1280, 720, {1060, 10, 200, 50}},
      {"left", 1280, 720, {20, 345, 200, 50}},  // centre at 360 + 10
      {"center", 1280, 720, {560, 345, 200, 50}},
      {"right", 1280, 720, {1060, 345, 200, 50}},
      {"bottom-left", 1280, 720, {20, 660, 200, 50}},
      {"bottom", 1280, 720, {560, 660, 200, 50}},
      {"bottom-right", 1280, 720, {1060, 660, 200, 50}},
      // Twice the reference: everything doubles.
      {"top-left", 2560, 1440, {40, 20, 400, 100}},
      {"bottom-right", 2560, 1440, {2120, 1320, 400, 100}},
      // A wider window scales by its height and keeps the rect's shape: the anchor's edge
      // decides where the extra width goes.
      {"top-left", 1920, 720, {20, 10, 200, 50}},
      {"top-right", 1920, 720, {1700, 10, 200, 50}},
      {"center", 1920, 720, {880, 345, 200, 50}},
      // A narrower one (4:3) scales by its width.
      {"bottom-right", 640, 480, {530, 450, 100, 25}},
      {"left", 640, 480, {10, 232.5f, 100, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.anchor) + " in " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    const auto anchor = anchorNamed(c.anchor);
    ASSERT_TRUE(anchor.has_value());
    expectRect(placeRect(*anchor, {20, 10, 200, 50}, c.width, c.height), c.want);
  }
}

TEST(UiLayout, OnlyTheNineAnchorNamesAreAnchors) {
  EXPECT_EQ(anchorNamed("bottom-right"), Anchor::BottomRight);
  EXPECT_EQ(anchorNamed("center"), Anchor::Center);
  for (const char* wrong : {"", "middle", "Top-Left", "centre", "top left", "top-left "}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(anchorNamed(wrong).has_value());
  }
}

TEST(UiLayout, ElementsWithoutARectStackDownAColumnThenTheNext) {
  // 16 margin, 8 gap: 48-tall elements start at 16, 72, 128, ...; twelve fit above 704.
  std::vector<float> heights(14, 48.0f);
  const auto rects = stackColumn(heights, 1280, 720);
  ASSERT_EQ(rects.size(), 14u);
  expectRect(rects[0], {16, 16, 320, 48});
  expectRect(rects[1], {16, 72, 320, 48});
  expectRect(rects[11], {16, 632, 320, 48});
  expectRect(rects[12], {344, 16, 320, 48});  // the next column, 8 to the right
  expectRect(rects[13], {344, 72, 320, 48});
  // Scaled with the window like rects.
  const auto half = stackColumn(heights, 640, 360);
  expectRect(half[1], {8, 36, 160, 24});
  expectRect(half[12], {172, 8, 160, 24});
  // An element taller than the screen stands alone at the top of a column.
  const std::vector<float> tall{48.0f, 900.0f, 48.0f};
  const auto alone = stackColumn(tall, 1280, 720);
  expectRect(alone[1], {344, 16, 320, 900});
  expectRect(alone[2], {672, 16, 320, 48});
}

TEST(UiLayout, ThePointerMeetsTheTopmostElementThatStopsIt) {
  const std::vector<HitBox> boxes{
      {{0, 0, 100, 100}, true},    // 0: a button
      {{50, 50, 100, 100}, true},  // 1: a button drawn over its corner
      {{0, 0, 400, 400}, false},   // 2: a caption over both: lets the pointer through
      {{300, 0, 50, 50}, true},    // 3: a field
      {{500, 0, 200, 200}, true},  // 4: a panel
      {{550, 50, 50, 50}, true},   // 5: a button on the panel
  };
  struct Case {
    float x;
    float y;
    std::optional<std::size_t> want;
  };
  const Case cases[] = {
      {10, 10, 0},
      {75, 75, 1},  // both buttons: the later one is on top
      {149, 149, 1},
      {150, 150, std::nullopt},  // right and bottom edges are outside
      {99.5f, 10, 0},
      {100, 10, std::nullopt},
      {200, 200, std::nullopt},  // only the caption
      {320, 20, 3},
      {520, 20, 4},
      {560, 60, 5},
      {-1, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(topmostAt(boxes, c.x, c.y), c.want);
  }
  EXPECT_EQ(topmostAt({}, 1, 1), std::nullopt);
}

TEST(UiLayout, WholePixelsRoundTheEdgesSoNeighboursStillTouch) {
  EXPECT_EQ(wholePixels({10.4f, 20.6f, 100.2f, 30.0f}, 1280, 720),
            (std::array<int, 4>{10, 21, 101, 30}));
  // Two rects that touch at 110.6 both round that edge to 111.
  const auto left = wholePixels({10.4f, 0, 100.2f, 10}, 1280, 720);
  const auto right = wholePixels({110.6f, 0, 50, 10}, 1280, 720);
  EXPECT_EQ(left[0] + left[2], right[0]);
}

// A scene may lay an element out anywhere a float reaches: what is reported is the part of it in
// the window, never an edge that overflowed on its way.
TEST(UiLayout, WholePixelsOfRectsFarOutsideAreThePartInTheWindow) {
  constexpr float kHuge = 1e30f;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    ScreenRect rect;
    std::array<int, 4> want;
  };
  const Case cases[] = {
      {{3e9f, 10, 100, 40}, {1280, 10, 0, 40}},        // far to the right: nothing on screen
      {{10, 100, 3e9f, 40}, {10, 100, 1270, 40}},      // a wide one, cut at the right edge
      {{-2e9f, 10, 4e9f, 40}, {0, 10, 1280, 40}},      // across the whole window
      {{10, 200, kHuge, 40}, {10, 200, 1270, 40}},     // an input field 1e30 wide
      {{-kHuge, 300, 100, 40}, {0, 300, 0, 40}},       // far to the left
      {{10, -50, 100, 100}, {10, 0, 100, 50}},         // half above the top
      {{10, 700, 100, 3e38f}, {10, 700, 100, 20}},     // taller than a float's sum can hold
      {{-kInf, 10, kInf, 40}, {0, 10, 0, 40}},         // its right edge NaN
      {{std::nanf(""), 10, 100, 40}, {0, 10, 0, 40}},  // nowhere at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rect.x) + ", " + std::to_string(c.rect.y) + ", " +
                 std::to_string(c.rect.w) + ", " + std::to_string(c.rect.h));
    EXPECT_EQ(wholePixels(c.rect, 1280, 720), c.want);
  }
}

}  // namespace
}  // namespace rodovia::ui
