// Where UI elements sit on the screen, as scenes write it: every element takes a rect and an
// anchor, a button a label and an image a picture; a rect of other than four numbers, a negative
// size or an anchor outside the nine is refused with the pointer of the bad value.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Ui.h"
#include "host/UiButton.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Wraps one UI component in a scene of one object, which fixes its pointer at
// /objects/0/components/0. The fields text goes in as it stands and must be a complete JSON
// object.
std::string oneElement(const std::string& type, const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": ")" + type + R"(", "fields": )" +
         fields + "}]}]}";
}

TEST(UiElement, LayoutFieldsLoadAsWrittenAndDefaultToTheColumn) {
  TestWorld world;
  world.load(R"({"objects": [
    {"name": "Buy", "components": [{"type": "UiButton", "fields": {
        "label": "Próximo", "rect": [-20, 10.5, 200, 48], "anchor": "bottom-right"}}]},
    {"name": "Logo", "components": [{"type": "UiImage", "fields": {
        "picture": "audio-icon", "rect": [0, 0, 64, 64], "anchor": "center"}}]},
    {"name": "Status", "components": [{"type": "UiText"}]},
    {"name": "Field", "components": [{"type": "UiInputField", "fields": {"anchor": "top"}}]}
  ]})");
  const auto& buy = world.component<UiButton>("Buy");
  EXPECT_EQ(buy.label, "Próximo");
  EXPECT_EQ(buy.anchor, "bottom-right");
  EXPECT_THAT(buy.rect.items(), ElementsAre(-20.0f, 10.5f, 200.0f, 48.0f));
  const auto& logo = world.component<UiImage>("Logo");
  EXPECT_EQ(logo.picture, "audio-icon");
  EXPECT_EQ(logo.anchor, "center");
  const auto& status = world.component<UiText>("Status");
  // A rect left out stays unset instead of becoming four zeros, so code can tell an element
  // without a place of its own from one placed at 0, 0. The anchor has a default text instead.
  EXPECT_FALSE(status.rect.isSet());
  EXPECT_EQ(status.anchor, "top-left");
  // Writing an anchor alone does not make the rect set.
  EXPECT_FALSE(world.component<UiInputField>("Field").rect.isSet());
  EXPECT_EQ(world.component<UiInputField>("Field").anchor, "top");
  EXPECT_TRUE(world.component<UiButton>("Buy").interactable);
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(UiElement, ABadRectOrAnchorIsRefusedWithItsPointer) {
  struct Case {
    const char* name;
    std::string scene;
    std::string pointer;
    std::string expected;
  };
  const std::string at = "/objects/0/components/0";
  const Case cases[] = {
      {"rect of three numbers", oneElement("UiButton", R"({"rect": [0, 0, 10]})"),
       at + "/fields/rect", "expected 4 entries, found 3"},
      {"rect of five numbers", oneElement("UiText", R"({"rect": [0, 0, 10, 10, 1]})"),
       at + "/fields/rect", "expected 4 entries, found 5"},
      {"rect of texts", oneElement("UiImage", R"({"rect": ["0", 0, 10, 10]})"),
       at + "/fields/rect/0", "expected a number, found a string"},
      {"anchor outside the nine", oneElement("UiInputField", R"({"anchor": "middle"})"),
       at + "/fields/anchor", R"(expected one of "top-left", "top", "top-right")"},
      {"negative width", oneElement("UiButton", R"({"rect": [0, 0, -10, 10]})"), at,
       "negative width or height"},
      {"negative height", oneElement("UiImage", R"({"rect": [0, 0, 10, -1]})"), at,
       "negative width or height"},
      // No text of the game comes near the limit; a megabyte of label took ten frames' time.
      {"label past the limit",
       oneElement("UiButton", R"({"label": ")" + std::string(kMaxUiTextBytes + 1, 'x') + "\"}"), at,
       "label is 2049 bytes long; a UI text may hold at most 2048"},
      {"text past the limit",
       oneElement("UiText", R"({"text": ")" + std::string(kMaxUiTextBytes + 1, 'x') + "\"}"), at,
       "text is 2049 bytes long; a UI text may hold at most 2048"},
      {"image's label past the limit",
       oneElement("UiImage", R"({"label": ")" + std::string(kMaxUiTextBytes + 1, 'x') + "\"}"), at,
       "label is 2049 bytes long; a UI text may hold at most 2048"},
      {"field past the limit",
       oneElement("UiInputField", R"({"text": ")" + std::string(kMaxUiTextBytes + 1, 'x') + "\"}"),
       at, "text is 2049 bytes long; a UI text may hold at most 2048"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    std::vector<Problem> problems = world.parse(c.scene).problems;
    if (problems.empty()) {
      problems = world.runtime.replaceScene(world.parse(c.scene).document);
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, c.pointer);
    EXPECT_THAT(problems[0].message, HasSubstr(c.expected));
  }
}

}  // namespace
}  // namespace rodovia::test
