#pragma once
// Test components that hold scene fields and do nothing else. Gauge has one field of every kind
// the loader reads; Convoy has an array with link rules (a minimum length, and a component each
// entry's object must carry), which `rodovia check` reports when a scene breaks them.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/Describe.h"
#include "support/Recorder.h"

namespace rodovia::test {

class Gauge : public Component {
 public:
  static constexpr const char* typeName = "Gauge";
  static void describe(Describer<Gauge>& d) {
    d.field("on", &Gauge::on);
    d.field("count", &Gauge::count);
    d.field("speed", &Gauge::speed);
    d.field("mode", &Gauge::mode).oneOf({"idle", "run"});
    d.field("offset", &Gauge::offset);
    d.field("tint", &Gauge::tint);
    d.field("spot", &Gauge::spot).needs("Recorder");
    d.field("partner", &Gauge::partner);
    d.field("lanes", &Gauge::lanes);
    d.field("stops", &Gauge::stops);
    d.field("crew", &Gauge::crew);
    d.field("paint", &Gauge::paint);
    d.field("coats", &Gauge::coats);
  }

  bool on = false;
  std::int32_t count = 7;
  float speed = 1.5f;
  std::string mode = "idle";
  glm::vec3 offset{0.0f};
  glm::vec4 tint{1.0f};
  SceneObject spot;
  Ref<Recorder> partner;
  Array<std::int32_t> lanes;
  Array<SceneObject> stops;
  Array<Ref<Recorder>> crew;
  MaterialRef paint;
  Array<MaterialRef> coats;
};

class Convoy : public Component {
 public:
  static constexpr const char* typeName = "Convoy";
  static void describe(Describer<Convoy>& d) {
    d.field("cars", &Convoy::cars).minLength(3).needs("Recorder");
  }

  Array<SceneObject> cars;
};

}  // namespace rodovia::test
