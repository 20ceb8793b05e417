// Colour buttons: a click paints each listed material, in place, in the colour of the button's
// own image.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "host/Renderer.h"
#include "host/Ui.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a small scene with three materials, two objects that share Body, and an object Red whose
// components each test supplies, so a case can leave out the image, a list entry or the button.
// PaintWorld registers the components, loads that scene, drops the errors of loading and runs the
// first frame. The tests then click Red and compare the material colours and the errors logged
// since. The materials are given no colour, so they start white, and white in an expectation means
// unpainted.
std::string garage(const std::string& button) {
  return R"({"materials": {"Body": {}, "Trim": {}, "Rims": {}}, "objects": [
    {"name": "Car", "components": [{"type": "Renderer", "fields": {"material": "Body"}}]},
    {"name": "Van", "components": [{"type": "Renderer", "fields": {"material": "Body"}}]},
    {"name": "Red", "components": [)" +
         button + "]}]}";
}

constexpr const char* kRedButton = R"({"type": "UiButton"},
    {"type": "UiImage", "fields": {"color": [1, 0, 0, 1]}},
    {"type": "SetColorUI", "fields": {"Materials": ["Body", "Trim", "Rims"]}})";

struct PaintWorld : TestWorld {
  explicit PaintWorld(const std::string& button) {
    addGameComponents(registry);
    load(garage(button));
    errors();  // what check would say of a scene that lacks something
    // Must come after the errors are dropped: what onStart reports in the first frame has to stay
    // in the list, because the test without a button reads it without a click.
    frames();
  }
  // Asks the scene for the material, not a Renderer, since no object uses Trim or Rims.
  glm::vec4 color(const char* material) { return scene().material(material)->color; }
};

TEST(Paint, AClickPaintsEveryListedMaterialInTheColourOfTheButtonsImage) {
  PaintWorld world(kRedButton);
  EXPECT_EQ(world.color("Body"), glm::vec4(1)) << "untouched before the click";
  ASSERT_EQ(world.click("Red"), Runtime::Click::Delivered);
  for (const char* m : {"Body", "Trim", "Rims"}) EXPECT_EQ(world.color(m), glm::vec4(1, 0, 0, 1));
  // In place: every object that uses the material shows it.
  EXPECT_EQ(world.component<Renderer>("Van").material->color, glm::vec4(1, 0, 0, 1));

  // The image's colour is read at each click.
  world.component<UiImage>("Red").color = glm::vec4(0, 0, 1, 0.5f);
  world.click("Red");
  EXPECT_EQ(world.color("Trim"), glm::vec4(0, 0, 1, 0.5f));
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Paint, WhatTheButtonLacksFailsTheClickWhereItIsUsed) {
  struct Case {
    const char* name;
    std::string button;
    std::vector<std::string> errors;
    glm::vec4 body, trim, rims;
  };
  const glm::vec4 red(1, 0, 0, 1), white(1);
  const std::string noImage = R"({"type": "UiButton"},
      {"type": "SetColorUI", "fields": {"Materials": ["Body"]}})";
  // The null sits between two valid names to show where the loop stops: Body, before it, turns
  // red, and Rims, after it, stays white. What was painted before the failure is not undone.
  const std::string gap =
      R"({"type": "UiButton"}, {"type": "UiImage", "fields": {"color": [1, 0, 0, 1]}},
      {"type": "SetColorUI", "fields": {"Materials": ["Body", null, "Rims"]}})";
  const std::string none = R"({"type": "UiButton"}, {"type": "UiImage"},
      {"type": "SetColorUI", "fields": {"Materials": []}})";
  const Case cases[] = {
      {"no image",
       noImage,
       {"Red: SetColorUI.TaskOnClick: MissingReference: Img1 is not set"},
       white,
       white,
       white},
      {"an entry not set",
       gap,
       {"Red: SetColorUI.TaskOnClick: MissingReference: Materials[1] is not set"},
       red,
       white,
       white},
      {"nothing to paint", none, {}, white, white, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case, so the red Body of one case can't pass for the result of the next.
    PaintWorld world(c.button);
    world.click("Red");
    EXPECT_EQ(world.errors(), c.errors);
    EXPECT_EQ(world.color("Body"), c.body);
    EXPECT_EQ(world.color("Trim"), c.trim);
    EXPECT_EQ(world.color("Rims"), c.rims);
  }
}

TEST(Paint, WithoutAButtonTheWiringFailsAndNothingIsLookedUp) {
  // Materials is left out as well, yet one error is expected: the failed button lookup ends
  // onStart.
  PaintWorld world(R"({"type": "UiImage"}, {"type": "SetColorUI"})");
  EXPECT_THAT(world.errors(), ElementsAre("Red: SetColorUI.onStart: MissingReference: object "
                                          "'Red' has no UiButton"));
}

}  // namespace
}  // namespace rodovia::test
