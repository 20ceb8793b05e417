// The overlap pass: its enter and leave events are those of testing every body against every
// volume, in the same order, whatever the broad phase skips; and a spread-out world tests only
// the pairs that are near each other.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameLog.h"
#include "engine/OverlapPass.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "host/Physics.h"
#include "host/Rotation.h"

namespace rodovia::test {
namespace {

// Every body against every volume, in scene order, a pair met twice keeping its first place: the
// events the pass must give.
class EveryPair {
 public:
  std::vector<OverlapPass::Event> update(Scene& scene) {
    std::vector<TriggerVolume*> volumes;
    std::vector<Body*> bodies;
    for (std::size_t i = 0; i < scene.componentCount(); ++i) {
      Scene::Entry& e = scene.entry(i);
      if (!e.component->enabled() || !scene.activeInWorldAt(e.slot)) continue;
      if (auto* v = dynamic_cast<TriggerVolume*>(e.component.get())) volumes.push_back(v);
      if (auto* b = dynamic_cast<Body*>(e.component.get())) bodies.push_back(b);
    }
    std::vector<Pair> now;
    for (TriggerVolume* v : volumes)
      for (Body* b : bodies)
        if (v->object() != b->object() && overlaps(*v, *b)) {
          const Pair p{v->object(), b->object()};
          if (std::find(now.begin(), now.end(), p) == now.end()) now.push_back(p);
        }
    std::vector<OverlapPass::Event> events;
    for (const Pair& p : pairs_)
      if (p.volume.alive() && std::find(now.begin(), now.end(), p) == now.end())
        events.push_back({p.volume, false});
    for (const Pair& p : now)
      if (std::find(pairs_.begin(), pairs_.end(), p) == pairs_.end())
        events.push_back({p.volume, true});
    pairs_ = std::move(now);
    return events;
  }

 private:
  struct Pair {
    SceneObject volume, body;
    bool operator==(const Pair&) const = default;
  };
  std::vector<Pair> pairs_;
};

class OverlapWorld {
 public:
  OverlapWorld() { addHostComponents(registry_); }

  TriggerVolume& volume(SceneObject o, bool sphere, glm::vec3 size, float radius) {
    auto& v = add<TriggerVolume>(o);
    v.shape = sphere ? "sphere" : "box";
    v.size = size;
    v.radius = radius;
    return v;
  }
  Body& body(SceneObject o, float radius) {
    auto& b = add<Body>(o);
    b.radius = radius;
    return b;
  }
  // The walking character: a body beside a CharacterMotor.
  Body& walker(SceneObject o, float radius) {
    add<CharacterMotor>(o);
    return body(o, radius);
  }

  GameLog log;
  Scene scene{log};

 private:
  template <class T>
  T& add(SceneObject o) {
    return dynamic_cast<T&>(createComponent(scene, o, *registry_.find(T::typeName)));
  }
  Registry registry_;
};

struct Shake {
  const char* name;
  unsigned seed;
  float spread;  // metres over which things stand and move
  bool odd;      // also negative, infinite and NaN sizes and places
};

// Random worlds, some crowded and some spread out, with parents that turn their volumes, objects
// with two volumes or two bodies, a volume and a body on one object, and bodies that move, hide,
// switch off and are destroyed, frame after frame.
TEST(OverlapPass, GivesTheEventsOfTestingEveryPairInTheSameOrder) {
  const Shake shakes[] = {
      {"crowded", 1, 3.0f, false},
      {"a street", 2, 40.0f, false},
      {"spread out", 3, 400.0f, false},
      {"crowded, odd values", 4, 4.0f, true},
      {"a town, odd values", 5, 60.0f, true},
  };
  for (const Shake& shake : shakes) {
    SCOPED_TRACE(shake.name);
    OverlapWorld w;
    std::mt19937 random(shake.seed);
    const auto uniform = [&](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    const auto place = [&] {
      return glm::vec3(uniform(-shake.spread, shake.spread), uniform(-1.0f, 1.0f),
                       uniform(-shake.spread, shake.spread));
    };
    const auto odd = [&](float usual) {
      if (!shake.odd || !chance(0.1)) return usual;
      const float odds[] = {-usual, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 0.0f};
      return odds[std::uniform_int_distribution<int>(0, 3)(random)];
    };

    std::vector<SceneObject> movers;
    std::vector<SceneObject> everything;
    for (int i = 0; i < 12; ++i) {  // parents turning the volumes under them
      SceneObject parent = w.scene.create("Group" + std::to_string(i));
      w.scene.setLocalPosition(parent, place());
      parent.setLocalRotation(
          rotationFromEulerDegrees({uniform(-30, 30), uniform(0, 360), uniform(-30, 30)}));
      everything.push_back(parent);
      for (int k = 0; k < 5; ++k) {
        SceneObject zone = w.scene.create("Zone" + std::to_string(k), parent);
        w.scene.setLocalPosition(zone, place() * 0.05f);
        zone.setLocalRotation(rotationFromEulerDegrees({0, uniform(0, 360), 0}));
        const bool sphere = chance(0.4);
        w.volume(zone, sphere,
                 {odd(uniform(0.5f, 6.0f)), uniform(0.5f, 3.0f), odd(uniform(0.5f, 6.0f))},
                 odd(uniform(0.3f, 4.0f)));
        if (chance(0.15)) w.volume(zone, !sphere, {2, 2, 2}, 1.5f);  // two volumes, one object
        if (chance(0.1)) w.body(zone, 0.5f);                         // a volume that moves too
        everything.push_back(zone);
      }
    }
    for (int i = 0; i < 60; ++i) {
      SceneObject mover = w.scene.create("Mover" + std::to_string(i));
      mover.setPosition(place());
      w.body(mover, odd(uniform(0.1f, 2.0f)));
      if (chance(0.1)) w.body(mover, uniform(0.1f, 3.0f));  // two bodies, one object
      movers.push_back(mover);
      everything.push_back(mover);
    }

    OverlapPass pass;
    EveryPair reference;
    for (int frame = 0; frame < 30; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      for (SceneObject m : movers)
        if (m.alive() && chance(0.4))
          m.setPosition(shake.odd && chance(0.02) ? glm::vec3(NAN) : place());
      for (int k = 0; k < 3; ++k) {
        SceneObject o = everything[std::uniform_int_distribution<std::size_t>(
            0, everything.size() - 1)(random)];
        if (!o.alive()) continue;
        if (chance(0.5))
          o.setActive(!o.activeSelf());
        else if (!o.components().empty() && chance(0.5))
          o.components().front()->setEnabled(!o.components().front()->enabled());
        else if (chance(0.3))
          o.destroy();
      }
      w.scene.flushDestroyed();
      const auto expected = reference.update(w.scene);
      const auto events = pass.update(w.scene);
      ASSERT_EQ(events.size(), expected.size());
      for (std::size_t i = 0; i < events.size(); ++i) {
        ASSERT_EQ(events[i].volume, expected[i].volume) << "event " << i;
        ASSERT_EQ(events[i].enter, expected[i].enter) << "event " << i;
      }
    }
  }
}

// A thousand zones and a thousand walkers over a square kilometre: each volume tests the few
// bodies near it, not all of them; and a crowd at one place costs volumes x bodies, no more.
TEST(OverlapPass, TestsOnlyNearbyPairsAndEveryPairAtMost) {
  struct Case {
    const char* name;
    float spread;
    int count;
    std::size_t mostPairs;
    std::size_t enters;  // kUncounted: not counted
  };
  constexpr std::size_t kUncounted = SIZE_MAX;
  const Case cases[] = {
      {"spread out", 500.0f, 1000, 20'000, kUncounted},
      {"all at one place", 0.0f, 300, 300 * 300, 300 * 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OverlapWorld w;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-c.spread, c.spread);
    for (int i = 0; i < c.count; ++i) {
      SceneObject zone = w.scene.create("Zone" + std::to_string(i));
      zone.setPosition({across(random), 0.0f, across(random)});
      w.volume(zone, i % 2 == 0, {4, 4, 4}, 2.0f);
      SceneObject walker = w.scene.create("Walker" + std::to_string(i));
      walker.setPosition({across(random), 0.0f, across(random)});
      w.body(walker, 0.5f);
    }
    OverlapPass pass;
    const auto events = pass.update(w.scene);
    EXPECT_LE(pass.pairsTested(), c.mostPairs);
    if (c.enters != kUncounted) {
      EXPECT_EQ(events.size(), c.enters);
    }
  }
}

// A volume for someone on foot (a car's door) sees the walking character's body and no other: a
// car driven into it says nothing, the character entering and leaving does.
TEST(OverlapPass, AVolumeForTheCharacterSeesOnlyTheWalkingCharacter) {
  struct Case {
    const char* name;
    const char* bodies;
    bool carInside;
    bool walkerInside;
    std::size_t enters;
  };
  const Case cases[] = {
      {"a car at the door", "character", true, false, 0},
      {"the character at the door", "character", false, true, 1},
      {"both at the door", "character", true, true, 1},
      {"a car in a zone for any body", "any", true, false, 1},
      {"both in a zone for any body", "any", true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OverlapWorld w;
    SceneObject door = w.scene.create("Door");
    w.volume(door, false, {3, 2, 5}, 0.0f).bodies = c.bodies;
    SceneObject car = w.scene.create("Car");
    car.setPosition({c.carInside ? 2.0f : 20.0f, 0.0f, 0.0f});
    w.body(car, 1.2f);
    SceneObject character = w.scene.create("Character");
    character.setPosition({c.walkerInside ? -1.5f : -20.0f, 0.0f, 0.0f});
    w.walker(character, 0.4f);
    OverlapPass pass;
    const auto entered = pass.update(w.scene);
    EXPECT_EQ(entered.size(), c.enters);
    // Everything out again: a leave for each enter.
    car.setPosition({20.0f, 0.0f, 0.0f});
    character.setPosition({-20.0f, 0.0f, 0.0f});
    const auto left = pass.update(w.scene);
    EXPECT_EQ(left.size(), c.enters);
    for (const OverlapPass::Event& e : left) EXPECT_FALSE(e.enter);
  }
}

// A room that tells its occupancy: the character walks in, a car drives in beside it, the
// character boards (its body switched off), the car drives out. Only the first in and the last
// out are told; a room for each body tells every one.
TEST(OverlapPass, AnOccupancyVolumeTellsTheFirstBodyInAndTheLastOut) {
  struct Case {
    const char* events;
    std::vector<std::vector<bool>> told;  // each step's events, true for an enter
  };
  const Case cases[] = {
      {"occupancy", {{true}, {}, {}, {false}}},
      {"each", {{true}, {true}, {false}, {false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    OverlapWorld w;
    SceneObject hall = w.scene.create("Hall");
    w.volume(hall, false, {10, 4, 10}, 0.0f).events = c.events;
    SceneObject character = w.scene.create("Character");
    character.setPosition({-20, 0, 0});
    Body& walking = w.walker(character, 0.4f);
    SceneObject car = w.scene.create("Car");
    car.setPosition({20, 0, 0});
    w.body(car, 1.2f);
    OverlapPass pass;
    EXPECT_TRUE(pass.update(w.scene).empty());
    const std::function<void()> steps[] = {
        [&] {
          character.setPosition({1, 0, 0});
        },
        [&] {
          car.setPosition({-2, 0, 0});
        },
        [&] { walking.setEnabled(false); },
        [&] {
          car.setPosition({20, 0, 0});
        },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      steps[i]();
      std::vector<bool> told;
      for (const OverlapPass::Event& e : pass.update(w.scene)) {
        EXPECT_EQ(e.volume, hall);
        told.push_back(e.enter);
      }
      EXPECT_EQ(told, c.told[i]);
    }
  }
}

// Two bodies come in, and later go out, in one pass: an occupancy volume tells one enter and one
// leave.
TEST(OverlapPass, AnOccupancyVolumeTellsOnceWhenSeveralBodiesComeOrGoTogether) {
  OverlapWorld w;
  SceneObject hall = w.scene.create("Hall");
  w.volume(hall, true, {}, 5.0f).events = "occupancy";
  std::vector<SceneObject> crowd;
  for (int i = 0; i < 3; ++i) {
    crowd.push_back(w.scene.create("Body" + std::to_string(i)));
    crowd.back().setPosition({30.0f + static_cast<float>(i), 0, 0});
    w.body(crowd.back(), 0.5f);
  }
  OverlapPass pass;
  pass.update(w.scene);
  for (SceneObject b : crowd) b.setPosition({0, 0, 0});
  const auto in = pass.update(w.scene);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_TRUE(in[0].enter);
  crowd[0].destroy();
  w.scene.flushDestroyed();
  EXPECT_TRUE(pass.update(w.scene).empty());
  for (std::size_t i = 1; i < crowd.size(); ++i) crowd[i].setPosition({40, 0, 0});
  const auto out = pass.update(w.scene);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(out[0].enter);
}

}  // namespace
}  // namespace rodovia::test
