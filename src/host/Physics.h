#pragma once
// Trigger volumes and the bodies that enter them, and what the physics world is made of: static
// colliders and the walking character (cars are in VehicleController.h). The runtime's overlap
// pass tests every active body against every active volume once a frame, after the physics step;
// a change of overlap becomes an enter or leave event for the components on the volume's object,
// delivered at the start of the next frame.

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
    d.field("bodies", &TriggerVolume::bodies).oneOf({"any", "character"});
    d.field("events", &TriggerVolume::events).oneOf({"each", "occupancy"});
  }

  std::string shape = "box";
  glm::vec3 size{1.0f, 1.0f, 1.0f};  // a box's full extent along the object's own axes
  float radius = 0.5f;               // a sphere's radius
  // What it sees: "any" body, or only the walking character's (a Body beside a CharacterMotor),
  // for a place that is for someone on foot, such as a car's door.
  std::string bodies = "any";
  // When it tells: at "each" body that comes in or goes out, or only as it becomes "occupancy"
  // held and empty again (an enter for the first body in, a leave for the last one out), for a
  // room that shows something while anyone is in it, whoever else comes and goes.
  std::string events = "each";
};

// What moves through volumes: the character, a car. A sphere around the object's position.
class Body : public Component {
 public:
  static constexpr const char* typeName = "Body";
  static void describe(Describer<Body>& d) { d.field("radius", &Body::radius); }

  float radius = 0.5f;
};

// Static world geometry: ground, kerbs, buildings, walls. A Renderer alone does not collide. A
// box takes `size` (its full extent along the object's own axes), a sphere `radius`, a cylinder
// `radius` and its height `size[1]` (upright along the object's own Y), a plane neither: it is
// the ground through the object's position, facing the object's own +Y. It is solid while it is
// enabled and its object is active in the world.
class Collider : public Component {
 public:
  static constexpr const char* typeName = "Collider";
  static void describe(Describer<Collider>& d) {
    d.field("shape", &Collider::shape).oneOf({"box", "sphere", "cylinder", "plane"});
    d.field("size", &Collider::size);
    d.field("radius", &Collider::radius);
  }

  std::string shape = "box";
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  float radius = 0.5f;
};

// The walking character: an upright capsule whose object's position is at its feet. It takes the
// walking input while it is enabled and its object is active in the world; it slides along walls
// and parked cars and stays on the ground. Hidden (disabled, or its object inactive) it stops
// nothing; shown again it stands at rest where its object is. Its Body beside it is what trigger
// volumes see.
class CharacterMotor : public Component {
 public:
  static constexpr const char* typeName = "CharacterMotor";
  static void describe(Describer<CharacterMotor>& d) {
    d.field("walkSpeed", &CharacterMotor::walkSpeed);
    d.field("radius", &CharacterMotor::radius);
    d.field("height", &CharacterMotor::height);
    d.needsOnObject(Body::typeName);
  }

  float walkSpeed = 4.0f;  // m/s at a full walking input
  float radius = 0.35f;
  float height = 1.8f;  // feet to the top of the head
};

}  // namespace rodovia
