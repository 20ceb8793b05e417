// Cameras and lights as scenes write them: their fields load, their defaults are the usual
// lens and a white sun that casts shadows, and a lens that cannot be drawn is refused with the
// pointer of its component.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Camera.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds a scene with a single object and a single component, so a problem with it is always at
// /objects/0/components/0. The fields text is pasted in unescaped and has to be a complete JSON
// object, such as {"fov": 0}.
std::string oneComponent(const std::string& type, const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": ")" + type + R"(", "fields": )" +
         fields + "}]}]}";
}

TEST(Camera, FieldsLoadAsWrittenAndDefaultToTheUsualLensAndAShadowingSun) {
  TestWorld world;
  world.load(R"({"objects": [
    {"name": "Eye", "components": [{"type": "Camera", "fields": {"fov": 45, "far": 300}}]},
    {"name": "Plain", "components": [{"type": "Camera"}]},
    {"name": "Sun", "components": [{"type": "Light", "fields": {"shadows": false,
                                                                  "intensity": 0.5}}]},
    {"name": "Lamp", "components": [{"type": "Light"}]}
  ]})");
  // Eye writes fov and far but not near, which shows that each field falls back to its default
  // separately.
  const auto& eye = world.component<Camera>("Eye");
  EXPECT_EQ(eye.fov, 45.0f);
  EXPECT_EQ(eye.near, 0.1f);
  EXPECT_EQ(eye.far, 300.0f);
  const auto& plain = world.component<Camera>("Plain");
  EXPECT_EQ(plain.fov, 60.0f);
  EXPECT_EQ(plain.far, 1000.0f);
  EXPECT_FALSE(world.component<Light>("Sun").shadows);
  EXPECT_EQ(world.component<Light>("Sun").intensity, 0.5f);
  EXPECT_TRUE(world.component<Light>("Lamp").shadows);
  EXPECT_EQ(world.component<Light>("Lamp").intensity, 1.0f);
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Camera, ALensThatCannotBeDrawnIsRefused) {
  struct Case {
    const char* fields;
    const char* expected;
  };
  // The limits themselves are refused: fov 0 and 180, near 0, and far equal to near. The last case
  // writes only far, so 0.05 is compared with the default near of 0.1.
  const Case cases[] = {
      {R"({"fov": 0})", "fov must lie between 0 and 180 degrees, found 0"},
      {R"({"fov": 180})", "fov must lie between 0 and 180 degrees, found 180"},
      {R"({"near": 0})", "near must be above 0, found 0"},
      {R"({"near": -1})", "near must be above 0, found -1"},
      {R"({"near": 5, "far": 5})", "far must be beyond near (5), found 5"},
      {R"({"far": 0.05})", "far must be beyond near (0.1), found 0.05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    TestWorld world;
    const ParsedScene parsed = world.parse(oneComponent("Camera", c.fields));
    // These values are well-formed numbers, so parsing accepts them; the refusal comes from
    // replaceScene, when the lens is checked as a whole.
    ASSERT_THAT(parsed.problems, IsEmpty());
    const std::vector<Problem> problems = world.runtime.replaceScene(parsed.document);
    ASSERT_EQ(problems.size(), 1u);
    // The pointer stops at the component, and the message is what names the field.
    EXPECT_EQ(problems[0].pointer, "/objects/0/components/0");
    EXPECT_THAT(problems[0].message, HasSubstr(c.expected));
  }
}

}  // namespace
}  // namespace rodovia::test
