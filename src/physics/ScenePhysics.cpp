#include "physics/ScenePhysics.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "engine/ValueText.h"
#include "host/AnimationController.h"
#include "host/Log.h"
#include "host/Physics.h"
#include "host/VehicleController.h"
#include "physics/BodyParams.h"
#include "physics/ExitSpot.h"
#include "physics/ObjectPose.h"
#include "physics/Validation.h"

namespace rodovia::physics {

namespace {

// "PlayerCars/Car1: VehicleController: massKg must be ...; it has no body".
template <class Params>
std::string refusal(SceneObject object, const char* type, const Params& params, const char* because,
                    const char* outcome) {
  std::string why;
  for (const std::string& p : sceneProblemsOf(params)) why += (why.empty() ? "" : "; ") + p;
  if (why.empty()) why = because;
  return object.path() + ": " + type + ": " + why + "; " + outcome;
}

// The object drawn with its body: placed relative to the body's drawn pose as it stands relative
// to the body's stepped one. That is the drawn pose itself for a car, whose object is where its
// chassis is; a character's object keeps the scene's rotation until the character first turns.
DrawnPose drawnWithBody(SceneObject object, const Pose& stepped, const Pose& drawn) {
  const Pose at = worldPose(object);
  if (at.position == stepped.position && at.rotation == stepped.rotation)
    return {drawn.position, drawn.rotation};
  const glm::quat turn = drawn.rotation * glm::inverse(stepped.rotation);
  return {drawn.position + turn * (at.position - stepped.position),
          glm::normalize(turn * at.rotation)};
}

// An object that an AnimationController on it or above it may move.
bool animated(SceneObject object) {
  for (SceneObject o = object; o.isSet(); o = o.parent())
    if (o.findComponent<AnimationController>() != nullptr) return true;
  return false;
}

bool samePose(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

// A scene's bodies are held to the scene's ranges, not only to what the world can take.
template <class Params>
const Params& plausible(const Params& params) {
  if (!sceneProblemsOf(params).empty())
    throw std::invalid_argument("outside the ranges a scene's bodies may take");
  return params;
}

}  // namespace

ScenePhysics::ScenePhysics(const WorldSettings& settings) : settings_(settings), world_(settings) {}
ScenePhysics::~ScenePhysics() = default;

ScenePhysics::Where ScenePhysics::where(SceneObject object) {
  return {object.position(), object.localRotation()};
}

bool ScenePhysics::movedSince(SceneObject object, const Where& at) const {
  // During a step only what the scene saw move or switch since the last one is compared.
  if (stepping_ != nullptr && !stepping_->changedAt(object.id().index)) return false;
  return object.position() != at.position || object.localRotation() != at.localRotation;
}

void ScenePhysics::sceneReplaced(Scene& scene) {
  solids_.clear();
  cars_.clear();
  walkers_.clear();
  known_.clear();
  world_ = PhysicsWorld(settings_);
  track(scene);
  scene.clearChanged();
  destroyedSeen_ = scene.destroyedCount();
}

void ScenePhysics::objectsAdded(Scene& scene) {
  prune();
  track(scene);
}

// Bodies leave the world before their entries are erased, because the entry holds the only id the
// bridge has for the body.
void ScenePhysics::prune() {
  const auto dead = [](const auto& entry) { return !entry.object.alive(); };
  for (Solid& s : solids_)
    if (dead(s) && s.id) world_.remove(*s.id);
  for (Car& c : cars_)
    if (dead(c) && c.id) world_.remove(*c.id);
  for (Walker& w : walkers_)
    if (dead(w) && w.id) world_.remove(*w.id);
  std::erase_if(solids_, dead);
  std::erase_if(cars_, dead);
  std::erase_if(walkers_, dead);
}

void ScenePhysics::track(Scene& scene) {
  // A destroyed component's address may come back for a new one.
  std::erase_if(known_, [](const auto& entry) { return !entry.second.alive(); });
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    const Component* c = scene.entry(i).component.get();
    if (dynamic_cast<const Collider*>(c) == nullptr &&
        dynamic_cast<const VehicleController*>(c) == nullptr &&
        dynamic_cast<const CharacterMotor*>(c) == nullptr)
      continue;
    // A component is looked at once. Those turned down in trackOne stay in the map too, so their
    // error line is not repeated each time objects are added.
    if (!known_.emplace(c, c->object()).second) continue;
    trackOne(scene.log(), *c);
  }
}

void ScenePhysics::trackOne(Log& log, const Component& component) {
  const SceneObject object = component.object();
  const Component* controller = controllerOf(object);
  if (const auto* collider = dynamic_cast<const Collider*>(&component)) {
    if (const Component* moving = carriedBy(object))
      return log.error(object.path() + ": Collider: on an object that a " +
                       std::string(moving->typeName()) + " on " + moving->object().path() +
                       " moves; colliders are static geometry, so this one is left out");
    Solid solid;
    solid.object = object;
    solid.collider = collider;
    solid.animated = animated(object);
    solids_.push_back(solid);
    sync(log, solids_.back());
    return;
  }
  if (controller != &component)
    return log.error(object.path() + ": " + std::string(component.typeName()) +
                     ": a second controller on this object, which has a " +
                     std::string(controller->typeName()) + " already; this one is left out");

  if (const auto* vehicle = dynamic_cast<const VehicleController*>(&component)) {
    Car car;
    car.object = object;
    car.controller = vehicle;
    car.wheels = wheelChildren(object);
    car.hasWheels = car.wheels[0].isSet() && missingWheels(car.wheels).empty();
    if (car.hasWheels) {
      for (int w = 0; w < kWheels; ++w) car.wheelRest[w] = car.wheels[w].localRotation();
      car.wheelPlace = *vehicleParams(*vehicle).wheelPositions;
    }
    cars_.push_back(car);
    sync(log, cars_.back());
    return;
  }

  const auto& motor = dynamic_cast<const CharacterMotor&>(component);
  Walker walker;
  walker.object = object;
  walker.motor = &motor;
  const CharacterParams params = characterParams(motor);
  try {
    walker.id = world_.addCharacter(plausible(params), object.position());
  } catch (const std::invalid_argument& e) {
    log.error(refusal(object, "CharacterMotor", params, e.what(), "the character does not walk"));
    return;
  }
  walker.facing = world_.pose(*walker.id).rotation;
  walker.before = object.position();
  walker.at = where(object);
  walkers_.push_back(walker);
  sync(walkers_.back());
}

void ScenePhysics::sync(Log& log, Solid& s) {
  const bool wanted = s.collider->enabled() && s.object.activeInWorld();
  if (s.id && wanted && s.animated) {
    // A platform goes where its animation put it, over this frame's steps.
    const Pose now = worldPose(s.object);
    if (!samePose(now, s.placed)) world_.moveCollider(*s.id, now);
    s.placed = now;
    s.at = where(s.object);
    return;
  }
  // Static geometry moved by game code is built again where it now stands.
  if (s.id && (!wanted || movedSince(s.object, s.at))) {
    world_.remove(*s.id);
    s.id.reset();
  }
  if (!wanted || s.id || s.refused) return;
  const std::optional<ColliderParams> params = colliderParams(*s.collider);
  if (!params) {
    s.refused = true;
    return log.error(s.object.path() + ": Collider: the shape \"" + s.collider->shape +
                     "\" is none of box, sphere, cylinder, plane; it collides with nothing");
  }
  try {
    s.placed = worldPose(s.object);
    s.id = world_.addCollider(plausible(*params), s.placed);
    s.at = where(s.object);
  } catch (const std::invalid_argument& e) {
    s.refused = true;
    log.error(refusal(s.object, "Collider", *params, e.what(), "it collides with nothing"));
  }
}

void ScenePhysics::sync(Log& log, Car& c) {
  const bool inWorld = c.object.activeInWorld();
  if (c.id && !inWorld) {
    world_.remove(*c.id);
    c.id.reset();
  } else if (inWorld && !c.id && !c.refused) {
    VehicleParams params = vehicleParams(*c.controller);
    if (c.hasWheels) params.wheelPositions = c.wheelPlace;
    const Pose pose = worldPose(c.object);
    try {
      // A car inside another would be pushed against it at every step, and cars stacked in one
      // place make contacts by the square of their number: it waits for the place to be clear.
      if (const std::optional<VehicleId> other = world_.vehicleInside(plausible(params), pose)) {
        if (!c.waiting)
          log.error(c.object.path() + ": VehicleController: its chassis is inside that of " +
                    carPath(*other) +
                    ", which stands there already; the car has no body until that place is clear");
        c.waiting = true;
        return;
      }
      c.id = world_.addVehicle(params, pose);
      c.waiting = false;
    } catch (const std::invalid_argument& e) {
      c.refused = true;
      return log.error(
          refusal(c.object, "VehicleController", params, e.what(), "the car has no body"));
    }
    c.controlled = false;  // the layer's cars start parked
    c.lastPose = world_.pose(*c.id);
    c.at = where(c.object);
  } else if (c.id && movedSince(c.object, c.at)) {
    placeCar(c);
  }
  if (!c.id) return;
  const bool controlled = c.controller->controlled();
  if (controlled != c.controlled) world_.setControlled(*c.id, controlled);
  c.controlled = controlled;
  if (controlled) world_.setInput(*c.id, {controls_.throttle, controls_.steer, controls_.brake});
}

void ScenePhysics::sync(Walker& w) {
  const bool shown = w.motor->enabled() && w.object.activeInWorld();
  if (shown != w.shown) {
    world_.setShown(*w.id, shown);
    w.shown = shown;
    if (shown) {
      // Out of a car: at its door if there is room, else round the car where there is.
      standClear(w);
      placeWalker(w);  // back where its object stands, whatever happened meanwhile
    }
  } else if (shown && movedSince(w.object, w.at)) {
    placeWalker(w);
  }
  if (!shown) return;
  world_.setWalk(*w.id, controls_.walk);
  w.before = world_.pose(*w.id).position;
}

std::string ScenePhysics::carPath(VehicleId id) const {
  for (const Car& c : cars_)
    if (c.id == id && c.object.alive()) return c.object.path();
  return "another car";
}

void ScenePhysics::placeCar(Car& c) {
  world_.place(*c.id, worldPose(c.object));
  c.lastPose = world_.pose(*c.id);
  c.at = where(c.object);
}

void ScenePhysics::standClear(Walker& w) {
  const glm::vec3 door = w.object.position();
  const Car* nearest = nullptr;
  float nearestDistance = kLeftCarReach;
  for (const Car& c : cars_) {
    if (!c.id) continue;
    const float d = glm::distance(world_.pose(*c.id).position, door);
    if (d < nearestDistance) {
      nearest = &c;
      nearestDistance = d;
    }
  }
  if (nearest == nullptr) return;
  const glm::vec3 spot =
      exitSpot(world_, characterParams(*w.motor), door, world_.pose(*nearest->id),
               vehicleParams(*nearest->controller).size);
  if (spot != door) w.object.setPosition(spot);
}

// Only the position is handed over. The capsule keeps its facing, so a rotation given to the
// object by game code stays until the character next turns.
void ScenePhysics::placeWalker(Walker& w) {
  world_.place(*w.id, w.object.position());
  w.before = w.object.position();
  w.speed = 0;
  w.at = where(w.object);
}

void ScenePhysics::step(Scene& scene, const Controls& controls, float frameSeconds) {
  controls_ = controls;
  // Bodies of destroyed objects go only when something was destroyed.
  if (scene.destroyedCount() != destroyedSeen_) prune();
  destroyedSeen_ = scene.destroyedCount();
  stepping_ = &scene;
  Log& log = scene.log();
  for (Solid& s : solids_) sync(log, s);
  // Cars that left the world make room before a car that came into it takes their place.
  for (Car& c : cars_)
    if (c.id && !c.object.activeInWorld()) {
      world_.remove(*c.id);
      c.id.reset();
    }
  for (Car& c : cars_) sync(log, c);
  for (Walker& w : walkers_) sync(w);
  const int steps = world_.step(frameSeconds);
  report(log);
  for (Car& c : cars_) copyOut(c);
  for (Walker& w : walkers_) copyOut(w, steps);
  // What moved so far is where the bridge now has it; the next step looks at later moves only.
  scene.clearChanged();
  stepping_ = nullptr;
}

void ScenePhysics::report(Log& log) {
  for (const Recovery& r : world_.takeRecoveries()) {
    SceneObject object;
    if (const auto* id = std::get_if<VehicleId>(&r.body)) {
      // An entry without a body has an empty id, which compares unequal to any real one.
      for (const Car& c : cars_)
        if (c.id == *id) object = c.object;
    } else {
      const CharacterId character = std::get<CharacterId>(r.body);
      for (const Walker& w : walkers_)
        if (w.id == character) object = w.object;
    }
    if (object.alive())
      log.error(object.path() + " left the world at " + pointText(r.lostAt) +
                " and was put back at " + pointText(r.putAt));
  }
}

void ScenePhysics::copyOut(Car& c) {
  if (!c.id) return;
  const Pose pose = world_.pose(*c.id);
  const bool movedNow =
      pose.position != c.lastPose.position || pose.rotation != c.lastPose.rotation;
  if (movedNow) {
    setWorldPose(c.object, pose);
    c.lastPose = pose;
    c.at = where(c.object);
  }
  // The wheel children go where the wheels are, on their springs, steered and rolling; steering
  // turns the wheels of a car that stands still, too.
  if (!c.hasWheels || !(movedNow || c.controlled)) return;
  for (int w = 0; w < kWheels; ++w) {
    if (!c.wheels[w].alive()) continue;
    c.wheels[w].setLocalRotation(world_.wheelLocalPose(*c.id, Wheel(w)).rotation * c.wheelRest[w]);
    c.wheels[w].setPosition(world_.wheelPose(*c.id, Wheel(w)).position);
  }
}

void ScenePhysics::copyOut(Walker& w, int steps) {
  if (!w.id || !w.shown) return;
  const Pose pose = world_.pose(*w.id);
  if (pose.rotation != w.facing) {
    // It turned to where it walks.
    setWorldPose(w.object, pose);
    w.facing = pose.rotation;
  } else if (pose.position != w.object.position()) {
    w.object.setPosition(pose.position);
  }
  w.at = where(w.object);
  // A short frame may run no step at all; the last speed then stands instead of dropping to zero.
  // With two steps, the distance is divided by twice kStepSeconds.
  if (steps > 0)
    w.speed = glm::distance(pose.position, w.before) /
              (static_cast<float>(steps) * static_cast<float>(PhysicsWorld::kStepSeconds));
}

// Moves the body at once rather than at the next sync. A car without a body or a hidden character
// is passed over, since sync puts it at its object when it returns.
void ScenePhysics::placed(SceneObject object) {
  for (Car& c : cars_)
    if (c.object == object && c.id) placeCar(c);
  for (Walker& w : walkers_)
    if (w.object == object && w.id && w.shown) placeWalker(w);
}

// A car's speed is its body's current velocity, vertical part included; a character's is the
// average over the last frame that stepped. Empty when the object has no car body or shown
// character.
std::optional<float> ScenePhysics::speed(SceneObject object) const {
  for (const Car& c : cars_)
    if (c.object == object && c.id) return glm::length(world_.velocity(*c.id));
  for (const Walker& w : walkers_)
    if (w.object == object && w.id && w.shown) return w.speed;
  return std::nullopt;
}

std::optional<DrawnPose> ScenePhysics::drawnPose(SceneObject object) const {
  for (const Car& c : cars_)
    if (c.object == object && c.id)
      return drawnWithBody(object, world_.pose(*c.id), world_.drawnPose(*c.id));
  for (const Walker& w : walkers_)
    if (w.object == object && w.id && w.shown)
      return drawnWithBody(object, world_.pose(*w.id), world_.drawnPose(*w.id));
  return std::nullopt;
}

std::optional<VehicleId> ScenePhysics::vehicleOf(SceneObject object) const {
  for (const Car& c : cars_)
    if (c.object == object) return c.id;
  return std::nullopt;
}

float ScenePhysics::castSphere(glm::vec3 from, glm::vec3 to, float radius,
                               SceneObject through) const {
  return world_.castSphere(from, to, radius, vehicleOf(through));
}

bool ScenePhysics::sphereTouches(glm::vec3 centre, float radius, SceneObject through) const {
  return world_.sphereTouches(centre, radius, vehicleOf(through));
}

}  // namespace rodovia::physics
