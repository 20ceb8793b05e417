#include "engine/OverlapPass.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "host/Physics.h"

namespace rodovia {

bool overlaps(const TriggerVolume& volume, const Body& body) {
  const glm::vec3 centre = body.object().position();
  const glm::vec3 origin = volume.object().position();
  if (volume.shape == "sphere") {
    const float reach = volume.radius + body.radius;
    const glm::vec3 d = centre - origin;
    return glm::dot(d, d) <= reach * reach;
  }
  // A box along the volume object's own axes: the nearest point of the box to the centre.
  glm::quat rotation = volume.object().localRotation();
  for (SceneObject p = volume.object().parent(); p.isSet(); p = p.parent())
    rotation = p.localRotation() * rotation;
  const glm::vec3 local = glm::inverse(rotation) * (centre - origin);
  const glm::vec3 half = volume.size * 0.5f;
  const glm::vec3 nearest = glm::clamp(local, -half, half);
  const glm::vec3 d = local - nearest;
  return glm::dot(d, d) <= body.radius * body.radius;
}

std::vector<OverlapPass::Event> OverlapPass::update(Scene& scene) {
  std::vector<TriggerVolume*> volumes;
  std::vector<Body*> bodies;
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    Scene::Entry& e = scene.entry(i);
    if (!e.component->enabled() || !scene.activeInWorldAt(e.slot)) continue;
    if (auto* v = dynamic_cast<TriggerVolume*>(e.component.get()))
      volumes.push_back(v);
    else if (auto* b = dynamic_cast<Body*>(e.component.get()))
      bodies.push_back(b);
  }

  std::vector<Contact> now;
  for (TriggerVolume* v : volumes)
    for (Body* b : bodies)
      if (v->object() != b->object() && overlaps(*v, *b)) {
        Contact c{v->object(), b->object()};
        if (std::find(now.begin(), now.end(), c) == now.end()) now.push_back(c);
      }

  std::vector<Event> events;
  for (const Contact& c : contacts_)
    if (c.volume.alive() && std::find(now.begin(), now.end(), c) == now.end())
      events.push_back({c.volume, false});
  for (const Contact& c : now)
    if (std::find(contacts_.begin(), contacts_.end(), c) == contacts_.end())
      events.push_back({c.volume, true});
  contacts_ = std::move(now);
  return events;
}

}  // namespace rodovia
