// The proximity button and distance culling, at and around their thresholds.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "support/TestWorld.h"
#include "world/Distance.h"
#include "world/Otimizacao.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Distance-driven switching is exercised through whole frames: a test builds a fresh TestWorld,
// registers the game components, loads a scene from JSON text, moves objects, then reads active
// flags, the journal or the errors. Registration comes before the load because the scenes name
// component types. Moving an object is not enough by itself, so each move is followed by a
// frames() call before anything is checked.
constexpr const char* kProximity = R"({"objects": [
  {"name": "Button"},
  {"name": "Point", "position": [3, 0, 4]},
  {"name": "Sensor", "components": [{"type": "Distance", "fields": {
      "Botao": "Button", "PontoB": "Point", "Distançia": 5}}]}]})";

TEST(Proximity, TheButtonShowsUpToAndIncludingTheDistanceAndEveryFrameLogsIt) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kProximity);
  world.frames();  // 3-4-5: exactly at the threshold
  EXPECT_TRUE(world.object("Button").activeSelf());
  world.object("Point").setPosition({0.0f, 0.0f, 5.5f});
  world.frames();
  EXPECT_FALSE(world.object("Button").activeSelf());
  world.frames();  // nothing changed: still one line
  // ElementsAre fixes both count and order, so the three frames must give exactly three lines; the
  // repeated 5.5 shows that logging does not depend on a change.
  EXPECT_THAT(world.journal(), ElementsAre("5", "5.5", "5.5"));
}

TEST(Proximity, WithNoDistanceSetTheButtonShowsOnlyWhereThePositionsCoincide) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kProximity);
  // Set after the load, this replaces the 5 from the JSON. The point is still 5 from the origin
  // and 5 > 0 hides the button; moved to the origin, 0 <= 0 shows it.
  world.component<Distance>("Sensor").Distançia = 0.0f;
  world.frames();
  EXPECT_FALSE(world.object("Button").activeSelf());
  world.object("Point").setPosition({0.0f, 0.0f, 0.0f});
  world.frames();
  EXPECT_TRUE(world.object("Button").activeSelf());
  // The log text is the shortest that reads back as the same float.
  world.object("Point").setPosition({0.1f, 0.0f, 0.0f});
  world.frames();
  EXPECT_THAT(world.journal(), ElementsAre("5", "0", "0.1"));
}

constexpr const char* kCulling = R"({"objects": [
  {"name": "Player", "tag": "Player"},
  {"name": "Props", "children": [
    {"name": "Near", "position": [50, 0, 0]},
    {"name": "Far", "position": [0, 150, 0]},
    {"name": "Close", "position": [0, 0, 20]}]},
  {"name": "Culling", "components": [{"type": "Otimizacao", "fields": {
      "_OBJETOS": ["Props/Near", "Props/Far", "Props/Close"]}}]}]})";

TEST(Culling, ObjectsNearerThanTheMaximumStayAndTheLastDistanceIsKept) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kCulling);
  world.frames();
  EXPECT_TRUE(world.object("Props/Near").activeSelf());
  EXPECT_FALSE(world.object("Props/Far").activeSelf());
  EXPECT_TRUE(world.object("Props/Close").activeSelf());
  // The distances in list order are 50, 150 and 20, and the field keeps what the last entry,
  // Props/Close, wrote.
  EXPECT_FLOAT_EQ(world.component<Otimizacao>("Culling").DistanciaDoPlayer, 20.0f);
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Culling, AnObjectExactlyAtTheMaximumIsCulledAndComesBackWhenThePlayerDoes) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kCulling);
  world.object("Player").setPosition({-50.0f, 0.0f, 0.0f});  // Near is now 100 away
  world.frames();
  // The comparison is strict: 100 < 100 is false, so Near goes inactive.
  EXPECT_FALSE(world.object("Props/Near").activeSelf());
  world.object("Player").setPosition({0.0f, 0.0f, 0.0f});
  world.frames();
  // Near was inactive when this frame began, so culled objects must still be measured or they
  // could never return.
  EXPECT_TRUE(world.object("Props/Near").activeSelf());
}

TEST(Culling, WithoutAPlayerTheFirstEntryFailsAndWithNoEntriesNothingIsNeeded) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(R"({"objects": [
    {"name": "Prop"},
    {"name": "Culling", "components": [{"type": "Otimizacao", "fields": {"_OBJETOS": ["Prop"]}}]},
    {"name": "Idle", "components": [{"type": "Otimizacao", "fields": {"_OBJETOS": []}}]}]})");
  EXPECT_THAT(world.errors(),
              ElementsAre(::testing::HasSubstr("no object carries the tag \"Player\"")))
      << "the culler with an entry is reported at load; the idle one needs no player";
  world.frames(2);
  // Reading the errors also empties the list: the load error checked above is not counted again
  // here.
  const auto errors = world.errors();
  // A fatal check, because errors[0] below must exist.
  ASSERT_EQ(errors.size(), 2u);  // one per frame, from the culler with an entry
  EXPECT_THAT(errors[0], ::testing::HasSubstr("Culling: Otimizacao.onFrame: MissingReference"));
}

}  // namespace
}  // namespace rodovia::test
