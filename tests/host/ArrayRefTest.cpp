// Scene references and arrays as game code meets them: an unset one throws MissingReference
// naming the field (or the entry), an index outside an array throws IndexOutOfRange naming index,
// field and length, and an empty array loops zero times. The names come from the registry's
// description, and the game's error line carries them.

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "host/Errors.h"
#include "support/Gauge.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

// Runs f and returns the message of the E it throws, so a test can compare the type and the text
// in one line. If f returns normally, the result is "nothing thrown", which matches no expected
// message. An exception of another type is not caught here and fails the test by itself. E is
// named by the caller; F is deduced.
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
  // The throw has to come from the arrow, since there is no object for Poke to run on.
  EXPECT_EQ(failure<MissingReference>([&] { g.partner->Poke(); }), "partner is not set");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.lanes[0]; }), "lanes is not set");
  // Asking an unset array for its size throws too, rather than answering 0; only an array that was
  // set can be empty.
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.lanes.size(); }), "lanes is not set");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.stops.items(); }), "stops is not set");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.crew[0]; }), "crew is not set");
}

TEST(ArrayRef, AnEmptyEntryOfAnArrayOfReferencesThrowsMissingReferenceNamingTheEntry) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "G", "components": [{"type": "Gauge", "fields": {
      "stops": ["G", null], "crew": [null], "coats": [null]}}]}]})");
  auto& g = world.component<Gauge>("G");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.stops[1]; }), "stops[1] is not set");
  // The entry is checked when it is indexed, before the assignment can store anything, so a null
  // entry cannot be filled this way. The right side, stops[0], is set, and the message therefore
  // names entry 1.
  EXPECT_EQ(failure<MissingReference>([&] { g.stops[1] = g.stops[0]; }), "stops[1] is not set");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.crew[0]; }), "crew[0] is not set");
  EXPECT_EQ(failure<MissingReference>([&] { (void)g.coats[0]; }), "coats[0] is not set");
  EXPECT_EQ(g.stops[0], world.object("G")) << "a set entry is taken as it is";
}

// Twenty lock covers for the ad slots, entry `empty` left null.
std::string adSlots(int empty) {
  // Each lock is created as a child of Ads even when its entry in Blocks is null. adSlots(3) gives
  // Lock0, Lock1, Lock2, null, Lock4 and so on; adSlots(-1) matches no k and leaves every entry
  // set.
  std::string blocks, locks;
  for (int k = 0; k < 20; ++k) {
    const std::string name = "Lock" + std::to_string(k);
    blocks += (k > 0 ? ", " : "") + (k == empty ? std::string("null") : "\"Ads/" + name + "\"");
    locks += (k > 0 ? ", " : "") + ("{\"name\": \"" + name + "\"}");
  }
  return R"({"objects": [{"name": "Ads", "components": [{"type": "AnunciosSeleçao",
      "fields": {"Blocks": [)" +
         blocks + "]}}], \"children\": [" + locks + "]}]}";
}

// The field a failing operation found empty is named on the game's error line, for an object
// field, a component field and an entry of an array alike, and so is one whose object is gone.
TEST(ArrayRef, TheErrorLineOfAFailedOperationNamesTheEmptyReference) {
  // Both fields are set in this scene, so destroying Car/Lid is the one thing that can make
  // PortaMalas fail.
  const std::string lid = R"({"objects": [{"name": "Car", "components": [
      {"type": "PortaMalasFodaaum", "fields": {"PortaMalas": "Car/Lid", "Botao": "Car/Button"}}],
      "children": [{"name": "Lid"}, {"name": "Button", "components": [{"type": "UiButton"}]}]}]})";
  const std::string skin = R"({"materials": {"Skin": {}}, "objects": [{"name": "Shop",
      "components": [{"type": "URL_texture0", "fields": {"Field": "Shop/Field", "Mat": "Skin"}}],
      "children": [{"name": "Field", "components": [{"type": "UiInputField"}]}]}]})";
  struct Case {
    const char* name;
    std::string scene;
    const char* destroyed;  // destroyed after loading; null: nothing is
    const char* line;
  };
  // A reference that was never set reads "is not set"; one that was set and lost its object reads
  // "was destroyed". Each line also carries the object, the component and the method that failed.
  const Case cases[] = {
      {"object field not set",
       R"({"objects": [{"name": "Car", "components": [
          {"type": "PortaMalasFodaaum", "fields": {"Botao": "Car/Button"}}],
          "children": [{"name": "Button", "components": [{"type": "UiButton"}]}]}]})",
       nullptr, "Car: PortaMalasFodaaum.onFrame: MissingReference: PortaMalas is not set"},
      {"object field destroyed", lid, "Car/Lid",
       "Car: PortaMalasFodaaum.onFrame: MissingReference: PortaMalas was destroyed"},
      {"component field not set",
       R"({"materials": {"Skin": {}}, "objects": [{"name": "Shop", "components": [
          {"type": "URL_texture0", "fields": {"Mat": "Skin"}}]}]})",
       nullptr, "Shop: URL_texture0.onFrame: MissingReference: Field is not set"},
      {"component field destroyed", skin, "Shop/Field",
       "Shop: URL_texture0.onFrame: MissingReference: Field was destroyed"},
      {"array not set", R"({"objects": [{"name": "Ads", "components": [
          {"type": "AnunciosSeleçao"}]}]})",
       nullptr, "Ads: AnunciosSeleçao.onFrame: MissingReference: Blocks is not set"},
      {"array entry not set", adSlots(3), nullptr,
       "Ads: AnunciosSeleçao.onFrame: MissingReference: Blocks[3] is not set"},
      {"array entry destroyed", adSlots(-1), "Ads/Lock3",
       "Ads: AnunciosSeleçao.onFrame: MissingReference: Blocks[3] was destroyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    // The scenes use the game's own component types, so these are registered before the load.
    addGameComponents(world.registry);
    world.load(c.scene);
    if (c.destroyed != nullptr) world.object(c.destroyed).destroy();
    world.frames();  // a destruction is carried out at the end of the frame
    // Drops what the first frame logged. A field that was never set fails in that frame already,
    // and its line would otherwise be counted together with the one checked below.
    world.errors();
    world.frames();
    // Exactly one line is expected from the second frame, which also shows that a component that
    // failed in one frame is run again in the next.
    EXPECT_EQ(world.errors(), std::vector<std::string>{c.line});
  }
}

TEST(ArrayRef, AnIndexOutsideTheArrayThrowsIndexOutOfRangeNamingIndexFieldAndLength) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "G", "components": [
      {"type": "Gauge", "fields": {"lanes": [10, 20, 30], "stops": []}}]}]})");
  auto& g = world.component<Gauge>("G");
  // The last two indices guard against narrowing: cut to 32 bits, both 1 << 32 and INT64_MIN
  // become 0, which would be a valid entry of lanes. The message must show the full 64-bit value.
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
    // Writing is bounded like reading and must store nothing.
    EXPECT_EQ(failure<IndexOutOfRange>([&] { g.lanes[c.index] = 0; }), c.message);
  }
  EXPECT_EQ(failure<IndexOutOfRange>([&] { (void)g.stops[0]; }),
            "index 0 is outside stops (length 0)");
  // Indices 0, 1 and 2 still give 10, 20 and 30, so the valid range ends at length - 1 and none of
  // the refused writes above changed an entry.
  for (std::int64_t i = 0; i < 3; ++i) EXPECT_EQ(g.lanes[i], 10 * (i + 1));
}

TEST(ArrayRef, AnEmptyArrayLoopsZeroTimes) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "G", "components": [
      {"type": "Gauge", "fields": {"lanes": [], "stops": [], "crew": []}}]}]})");
  const auto& g = world.component<Gauge>("G");
  int visits = 0;
  // The three loops cover numbers, object references and component references. An unset array
  // would throw at size() or items(), so reaching the end without a throw depends on the scene
  // writing [] for each field.
  EXPECT_NO_THROW({
    for (std::size_t i = 0; i < g.lanes.size(); ++i) ++visits;
    for ([[maybe_unused]] const SceneObject& s : g.stops.items()) ++visits;
    for (std::size_t i = 0; i < g.crew.size(); ++i) ++visits;
  });
  EXPECT_EQ(visits, 0);
  // Written as [], the array counts as set although it has no entries.
  EXPECT_TRUE(g.lanes.isSet());
}

}  // namespace
}  // namespace rodovia::test
