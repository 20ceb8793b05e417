// Scene references and arrays as game code meets them: an unset one throws MissingReference
// naming the field, an index outside an array throws IndexOutOfRange naming index, field and
// length, and an empty array loops zero times. The names come from the registry's description.

#include <cstdint>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Errors.h"
#include "support/Gauge.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

template <class E, class F>
std::string failure(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "nothing thrown";
}

TEST(ArrayRef, AnUnsetReferenceOrArrayThrowsMissingReferenceNamingTheField) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "G", "components": [{"type": "Gauge"}]}]})");
  const auto& g = world.component<Gauge>("G");
  EXPECT_EQ(failure<MissingReference>([&] { g.partner->Poke(); }), "partner is not set");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.lanes[0]; }), "lanes is not set");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.lanes.size(); }), "lanes is not set");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.stops.items(); }), "stops is not set");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.crew[0]; }), "crew is not set");
}

TEST(ArrayRef, AnIndexOutsideTheArrayThrowsIndexOutOfRangeNamingIndexFieldAndLength) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "G", "components": [
      {"type": "Gauge", "fields": {"lanes": [10, 20, 30], "stops": []}}]}]})");
  auto& g = world.component<Gauge>("G");
  const struct {
    std::int64_t index;
    const char* message;
  } outside[] = {
      {-1, "index -1 is outside lanes (length 3)"},
      {3, "index 3 is outside lanes (length 3)"},
      {INT64_MIN, "index -9223372036854775808 is outside lanes (length 3)"},
      {std::int64_t{1} << 32, "index 4294967296 is outside lanes (length 3)"},
  };
  for (const auto& c : outside) {
    EXPECT_EQ(failure<IndexOutOfRange>([&] { (void)g.lanes[c.index]; }), c.message);
    EXPECT_EQ(failure<IndexOutOfRange>([&] { g.lanes[c.index] = 0; }), c.message);
  }
  EXPECT_EQ(failure<IndexOutOfRange>([&] { (void)g.stops[0]; }),
            "index 0 is outside stops (length 0)");
  for (std::int64_t i = 0; i < 3; ++i) EXPECT_EQ(g.lanes[i], 10 * (i + 1));
}

TEST(ArrayRef, AnEmptyArrayLoopsZeroTimes) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "G", "components": [
      {"type": "Gauge", "fields": {"lanes": [], "stops": [], "crew": []}}]}]})");
  const auto& g = world.component<Gauge>("G");
  int visits = 0;
  EXPECT_NO_THROW({
    for (std::size_t i = 0; i < g.lanes.size(); ++i) ++visits;
    for ([[maybe_unused]] const SceneObject& s : g.stops.items()) ++visits;
    for (std::size_t i = 0; i < g.crew.size(); ++i) ++visits;
  });
  EXPECT_EQ(visits, 0);
  EXPECT_TRUE(g.lanes.isSet());
}

}  // namespace
}  // namespace rodovia::test
