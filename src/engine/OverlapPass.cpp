#include "engine/OverlapPass.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/Physics.h"

namespace rodovia {

namespace {

// A volume at its object's world transform, computed once a pass rather than once a body.
struct VolumeShape {
  bool sphere = false;
  glm::vec3 origin{0.0f};
  float radius = 0.0f;   // a sphere's
  glm::quat rotation{};  // a box's world rotation
  glm::quat inverse{};   // and its inverse
  glm::vec3 half{0.0f};  // a box's half extent
};

VolumeShape shapeOf(const TriggerVolume& volume) {
  VolumeShape s;
  s.origin = volume.object().position();
  if (volume.shape == "sphere") {
    s.sphere = true;
    s.radius = volume.radius;
    return s;
  }
  // A box along the volume object's own axes.
  glm::quat rotation = volume.object().localRotation();
  for (SceneObject p = volume.object().parent(); p.isSet(); p = p.parent())
    rotation = p.localRotation() * rotation;
  s.rotation = rotation;
  s.inverse = glm::inverse(rotation);
  s.half = volume.size * 0.5f;
  return s;
}

bool touches(const VolumeShape& s, glm::vec3 centre, float bodyRadius) {
  if (s.sphere) {
    const float reach = s.radius + bodyRadius;
    const glm::vec3 d = centre - s.origin;
    return glm::dot(d, d) <= reach * reach;
  }
  // The nearest point of the box to the centre, in the box's own frame.
  const glm::vec3 local = s.inverse * (centre - s.origin);
  const glm::vec3 nearest = glm::clamp(local, -s.half, s.half);
  const glm::vec3 d = local - nearest;
  return glm::dot(d, d) <= bodyRadius * bodyRadius;
}

float largest(glm::vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Slack for rounding: the broad phase may keep a few pairs too many, never one too few.
float slack(glm::vec3 at, float size) {
  return 1e-4f * (1.0f + largest(at)) + 4e-3f * size;
}

Bounds around(glm::vec3 centre, float reach) {
  const glm::vec3 r(reach);
  return {centre - r, centre + r};
}

// Bounds holding every place a body of at most `bodyRadius` can touch the volume from, without
// that radius (the bodies' own bounds carry it); false when they cannot be told.
bool boundsOf(const VolumeShape& s, float bodyRadius, Bounds& out) {
  if (s.sphere) {
    const float r = std::fabs(s.radius);
    out = around(s.origin, r + slack(s.origin, r + bodyRadius));
    return true;
  }
  // The rotation's matrix bounds a box only while the rotation keeps lengths.
  if (std::fabs(glm::dot(s.rotation, s.rotation) - 1.0f) > 1e-3f) return false;
  const glm::mat3 m = glm::mat3_cast(s.rotation);
  const glm::vec3 half = glm::abs(s.half);
  glm::vec3 extent(0.0f);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) extent[row] += std::fabs(m[col][row]) * half[col];
  const glm::vec3 pad(slack(s.origin, half.x + half.y + half.z + bodyRadius));
  out = {s.origin - extent - pad, s.origin + extent + pad};
  return true;
}

}  // namespace

bool overlaps(const TriggerVolume& volume, const Body& body) {
  return touches(shapeOf(volume), body.object().position(), body.radius);
}

std::vector<OverlapPass::Contact> OverlapPass::contactsNow(
    const std::vector<TriggerVolume*>& volumes, const std::vector<Body*>& bodies,
    const std::vector<std::uint32_t>& walkers) {
  std::vector<Bounds> bounds;
  bounds.reserve(bodies.size());
  std::vector<bool> walking;  // whether each body is the walking character's
  walking.reserve(bodies.size());
  float widest = 0.0f;  // the largest body radius, for the volumes' slack
  for (const Body* b : bodies) {
    walking.push_back(std::find(walkers.begin(), walkers.end(), b->object().id().index) !=
                      walkers.end());
    const glm::vec3& centre = b->object().position();
    const float r = std::fabs(b->radius);
    if (std::isfinite(r)) widest = std::max(widest, r);
    bounds.push_back(around(centre, r + slack(centre, r)));
  }
  std::vector<VolumeShape> shapes;
  shapes.reserve(volumes.size());
  double sides = 0.0;
  std::size_t sized = 0;
  for (const TriggerVolume* v : volumes) {
    shapes.push_back(shapeOf(*v));
    const VolumeShape& s = shapes.back();
    const float side = s.sphere ? 2.0f * std::fabs(s.radius) : 2.0f * largest(s.half);
    if (std::isfinite(side)) {
      sides += side;
      ++sized;
    }
  }
  grid_.build(bounds, sized > 0 ? static_cast<float>(sides / static_cast<double>(sized)) : 0.0f);

  // The same pair twice needs an object with two volumes or two bodies; only then is it looked up.
  const auto repeats = [](auto& components) {
    std::vector<std::uint32_t> slots;
    slots.reserve(components.size());
    for (const auto* c : components) slots.push_back(c->object().id().index);
    std::sort(slots.begin(), slots.end());
    return std::adjacent_find(slots.begin(), slots.end()) != slots.end();
  };
  const bool mayRepeat = repeats(volumes) || repeats(bodies);
  std::vector<Contact> now;
  ContactSet met(now);
  std::vector<std::uint32_t> near;
  pairsTested_ = 0;
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const VolumeShape& shape = shapes[i];
    Bounds query;
    if (boundsOf(shape, widest, query))
      grid_.candidates(query, near);
    else
      grid_.all(near);
    const SceneObject volume = volumes[i]->object();
    const bool walkersOnly = volumes[i]->bodies == "character";
    pairsTested_ += near.size();
    for (std::uint32_t k : near) {
      const Body& b = *bodies[k];
      if (volume == b.object() || (walkersOnly && !walking[k]) ||
          !touches(shape, b.object().position(), b.radius))
        continue;
      now.push_back({volume, b.object()});
      if (mayRepeat && !met.add(now.size() - 1)) now.pop_back();
    }
  }
  return now;
}

std::vector<OverlapPass::Event> OverlapPass::update(Scene& scene) {
  // The scene lists the volumes and the bodies by class; only the switched-on ones take part.
  const auto on = [&](const Scene::Listed& l) {
    return l.component->enabled() && scene.activeInWorldAt(l.slot);
  };
  volumes_.clear();
  for (const Scene::Listed& l : scene.ofClass<TriggerVolume>())
    if (on(l)) volumes_.push_back(static_cast<TriggerVolume*>(l.component));
  bodies_.clear();
  for (const Scene::Listed& l : scene.ofClass<Body>())
    if (on(l)) bodies_.push_back(static_cast<Body*>(l.component));
  // The objects that carry the walking character, for volumes that see only it.
  walkers_.clear();
  if (!bodies_.empty())
    for (const Scene::Listed& l : scene.ofClass<CharacterMotor>()) walkers_.push_back(l.slot);

  std::vector<Contact> now = contactsNow(volumes_, bodies_, walkers_);
  std::vector<Event> events;
  if (now == contacts_) return events;  // the usual frame: nothing began or ended
  ContactSet after(now, now.size());
  after.addAll();
  ContactSet before(contacts_, contacts_.size());
  before.addAll();
  Occupancy occupancy(volumes_, contacts_, now);
  for (const Contact& c : contacts_)
    if (c.volume.alive() && !after.contains(c) && occupancy.tells(c.volume, false))
      events.push_back({c.volume, false});
  for (const Contact& c : now)
    if (!before.contains(c) && occupancy.tells(c.volume, true)) events.push_back({c.volume, true});
  contacts_ = std::move(now);
  return events;
}

OverlapPass::Occupancy::Occupancy(const std::vector<TriggerVolume*>& volumes,
                                  const std::vector<Contact>& before,
                                  const std::vector<Contact>& after) {
  for (const TriggerVolume* v : volumes)
    if (v->events == "occupancy") rooms_.push_back({v->object()});
  if (rooms_.empty()) return;
  for (const Contact& c : before)
    if (Room* r = find(c.volume)) r->heldBefore = true;
  for (const Contact& c : after)
    if (Room* r = find(c.volume)) r->heldAfter = true;
}

OverlapPass::Occupancy::Room* OverlapPass::Occupancy::find(SceneObject volume) {
  for (Room& r : rooms_)
    if (r.volume == volume) return &r;
  return nullptr;
}

bool OverlapPass::Occupancy::tells(SceneObject volume, bool enter) {
  Room* r = find(volume);
  if (r == nullptr) return true;
  // An enter while someone was already inside, a leave while someone still is, or a second
  // event of this pass, says nothing.
  if ((enter ? r->heldBefore : r->heldAfter) || r->told) return false;
  r->told = true;
  return true;
}

}  // namespace rodovia
