#pragma once
// Trigger volumes and the bodies that enter them. The runtime's overlap pass tests every active
// body against every active volume once a frame; a change of overlap becomes an enter or leave
// event for the components on the volume's object, delivered at the start of the next frame.

#include <string>

#include <glm/vec3.hpp>

#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class TriggerVolume : public Component {
 public:
  static constexpr const char* typeName = "TriggerVolume";
  static void describe(Describer<TriggerVolume>& d) {
    d.field("shape", &TriggerVolume::shape).oneOf({"box", "sphere"});
    d.field("size", &TriggerVolume::size);
    d.field("radius", &TriggerVolume::radius);
  }

  std::string shape = "box";
  glm::vec3 size{1.0f, 1.0f, 1.0f};  // a box's full extent along the object's own axes
  float radius = 0.5f;               // a sphere's radius
};

// What moves through volumes: the character, a car. A sphere around the object's position.
class Body : public Component {
 public:
  static constexpr const char* typeName = "Body";
  static void describe(Describer<Body>& d) { d.field("radius", &Body::radius); }

  float radius = 0.5f;
};

}  // namespace rodovia
