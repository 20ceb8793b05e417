// Which UI elements the window draws and in what order: those active in the world, in scene
// order, without disabled images and texts; buttons that ignore clicks and disabled fields are
// dimmed; a button shows its label or else its object's name; elements without a rect stack.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/Ui.h"
#include "host/UiButton.h"
#include "support/TestWorld.h"
#include "ui/UiScene.h"

namespace rodovia::ui {
namespace {

using test::TestWorld;

constexpr const char* kScreen = R"({"objects": [
  {"name": "Backdrop", "components": [{"type": "UiImage", "fields": {
      "color": [0, 0, 0, 0.5], "rect": [0, 0, 1280, 720]}}]},
  {"name": "Menu", "children": [
    {"name": "Buy", "components": [{"type": "UiButton", "fields": {
        "label": "Comprar", "rect": [20, 20, 200, 60], "anchor": "bottom-right"}}]},
    {"name": "Next", "components": [{"type": "UiButton", "fields": {"interactable": false}}]},
    {"name": "Off", "components": [{"type": "UiButton", "enabled": false}]},
    {"name": "Title", "components": [{"type": "UiText", "fields": {"text": "Concessionária"}}]},
    {"name": "Hidden", "components": [{"type": "UiText", "enabled": false}]},
    {"name": "Notice", "components": [{"type": "UiImage", "enabled": false}]},
    {"name": "Field", "components": [{"type": "UiInputField", "fields": {"text": "http://"}}]},
    {"name": "Locked", "components": [{"type": "UiInputField", "enabled": false}]}
  ]},
  {"name": "Away", "active": false, "children": [
    {"name": "Inside", "components": [{"type": "UiButton"}]}]}
]})";

struct Seen {
  std::string path;
  UiKind kind;
  bool dimmed;
  bool stopsPointer;
};

std::vector<Seen> seen(const std::vector<UiItem>& items) {
  std::vector<Seen> out;
  for (const UiItem& i : items) out.push_back({i.object.path(), i.kind, i.dimmed, i.stopsPointer});
  return out;
}

TEST(UiScene, ElementsActiveInTheWorldAreDrawnInSceneOrderMinusDisabledGraphics) {
  TestWorld world;
  world.load(kScreen);
  const UiScene scene(world.registry);
  const auto items = scene.collect(world.scene(), 1280, 720);
  const std::vector<Seen> want{
      {"Backdrop", UiKind::Image, false, true},
      {"Menu/Buy", UiKind::Button, false, true},
      {"Menu/Next", UiKind::Button, true, true},  // not interactable: dimmed, still in the way
      {"Menu/Off", UiKind::Button, true, true},   // disabled: the same
      {"Menu/Title", UiKind::Text, false, false},
      {"Menu/Field", UiKind::InputField, false, true},
      {"Menu/Locked", UiKind::InputField, true, true},
  };
  const auto got = seen(items);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].path);
    EXPECT_EQ(got[i].path, want[i].path);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].dimmed, want[i].dimmed);
    EXPECT_EQ(got[i].stopsPointer, want[i].stopsPointer);
  }

  // Showing the hidden parent, enabling the notice and making Next interactable: each counts
  // at the next collection.
  world.object("Away").setActive(true);
  world.component<UiImage>("Menu/Notice").setEnabled(true);
  world.component<UiButton>("Menu/Next").interactable = true;
  world.object("Menu/Title").setActive(false);
  const auto again = seen(scene.collect(world.scene(), 1280, 720));
  std::vector<std::string> paths;
  for (const Seen& s : again) paths.push_back(s.path);
  EXPECT_EQ(paths,
            (std::vector<std::string>{"Backdrop", "Menu/Buy", "Menu/Next", "Menu/Off",
                                      "Menu/Notice", "Menu/Field", "Menu/Locked", "Away/Inside"}));
  EXPECT_FALSE(again[2].dimmed);
}

TEST(UiScene, RectsAreAnchoredAndTheRestStackInTheirOrder) {
  TestWorld world;
  world.load(kScreen);
  const auto items = UiScene(world.registry).collect(world.scene(), 2560, 1440);
  auto at = [&items](const std::string& path) {
    for (const UiItem& i : items)
      if (i.object.path() == path) return i.rect;
    ADD_FAILURE() << path << " is not drawn";
    return ScreenRect{};
  };
  const ScreenRect buy = at("Menu/Buy");  // bottom-right, doubled
  EXPECT_FLOAT_EQ(buy.x, 2560 - 40 - 400);
  EXPECT_FLOAT_EQ(buy.y, 1440 - 40 - 120);
  EXPECT_FLOAT_EQ(buy.w, 400);
  EXPECT_FLOAT_EQ(at("Backdrop").w, 2560);
  // The column, doubled: buttons and fields 48 tall, texts 32, 8 apart, from 16 down.
  EXPECT_FLOAT_EQ(at("Menu/Next").y, 32);
  EXPECT_FLOAT_EQ(at("Menu/Off").y, 32 + 2 * (48 + 8));
  EXPECT_FLOAT_EQ(at("Menu/Title").y, 32 + 4 * (48 + 8));
  EXPECT_FLOAT_EQ(at("Menu/Title").h, 64);
  EXPECT_FLOAT_EQ(at("Menu/Field").y, 32 + 4 * (48 + 8) + 2 * (32 + 8));
  EXPECT_FLOAT_EQ(at("Menu/Field").x, 32);
}

TEST(UiScene, AButtonSaysItsLabelOrItsObjectsName) {
  TestWorld world;
  world.load(kScreen);
  const auto items = UiScene(world.registry).collect(world.scene(), 1280, 720);
  EXPECT_EQ(caption(items[1]), "Comprar");
  EXPECT_EQ(caption(items[2]), "Next");
}

}  // namespace
}  // namespace rodovia::ui
