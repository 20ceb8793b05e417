#pragma once
// The overlap pass: once a frame, every active, enabled Body is tested against every active,
// enabled TriggerVolume. What changed since the previous pass comes back as enter and leave
// events for the volumes' objects; the runtime delivers them at the start of the next frame. A
// body that is switched off or destroyed while inside leaves; a destroyed volume says nothing.

#include <vector>

#include "engine/Scene.h"

namespace rodovia {

class Body;
class TriggerVolume;

class OverlapPass {
 public:
  struct Event {
    SceneObject volume;
    bool enter = false;
  };

  std::vector<Event> update(Scene& scene);

 private:
  struct Contact {
    SceneObject volume;
    SceneObject body;
    bool operator==(const Contact&) const = default;
  };
  std::vector<Contact> contacts_;  // overlapping now, in the order they began
};

// Whether a body's sphere touches a volume, both at their objects' world transforms.
bool overlaps(const TriggerVolume& volume, const Body& body);

}  // namespace rodovia
