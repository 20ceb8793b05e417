// Signs as scenes write them: their fields load, a sign left at its defaults hangs 4 m over its
// object and shows within 120 m, and one that cannot name its place is refused with the
// pointer of its component and what is wrong with which field.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Sign.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(Sign, FieldsLoadAsWrittenAndDefaultToAHeightAndRangeThatReadFromTheStreet) {
  TestWorld world;
  world.load(R"({"objects": [
    {"name": "Garage", "components": [{"type": "Sign", "fields": {
        "label": "Garagem", "height": 6.5, "range": 80}}]},
    {"name": "Kiosk", "components": [{"type": "Sign", "fields": {"label": "Quiosque"}}]}
  ]})");
  const auto& garage = world.component<Sign>("Garage");
  EXPECT_EQ(garage.label, "Garagem");
  EXPECT_EQ(garage.height, 6.5f);
  EXPECT_EQ(garage.range, 80.0f);
  const auto& kiosk = world.component<Sign>("Kiosk");
  EXPECT_EQ(kiosk.height, 4.0f);
  EXPECT_EQ(kiosk.range, 120.0f);
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Sign, ASignThatCannotNameItsPlaceIsRefused) {
  struct Case {
    const char* fields;
    const char* expected;
  };
  const Case cases[] = {
      {R"({})", "label must name the place, found an empty text"},
      {R"({"label": "  "})", "label must name the place, found only spaces"},
      {R"({"label": "Garagem", "height": -0.5})",
       "height must lie between 0 and 100 metres, found -0.5"},
      {R"({"label": "Garagem", "height": 250})",
       "height must lie between 0 and 100 metres, found 250"},
      {R"({"label": "Garagem", "range": 0})",
       "range must lie above 0 and at most 1000 metres, found 0"},
      {R"({"label": "Garagem", "range": 5000})",
       "range must lie above 0 and at most 1000 metres, found 5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    TestWorld world;
    const ParsedScene parsed = world.parse(
        std::string(R"({"objects": [{"name": "A", "components": [{"type": "Sign", "fields": )") +
        c.fields + "}]}]}");
    ASSERT_THAT(parsed.problems, IsEmpty());
    const std::vector<Problem> problems = world.runtime.replaceScene(parsed.document);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, "/objects/0/components/0");
    EXPECT_THAT(problems[0].message, HasSubstr(c.expected));
  }
  // The edges of what is allowed are allowed.
  TestWorld world;
  EXPECT_THAT(world.load(R"({"objects": [{"name": "A", "components": [{"type": "Sign",
      "fields": {"label": "G", "height": 0, "range": 1000}}]}]})"),
              IsEmpty());
}

}  // namespace
}  // namespace rodovia::test
