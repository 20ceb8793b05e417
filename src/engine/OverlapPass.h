#pragma once
// The overlap pass: once a frame, every active, enabled Body is tested against every active,
// enabled TriggerVolume. What changed since the previous pass comes back as enter and leave
// events for the volumes' objects; the runtime delivers them at the start of the next frame. A
// body that is switched off or destroyed while inside leaves; a destroyed volume says nothing. A
// volume whose `bodies` is "character" sees only bodies beside a CharacterMotor; one whose
// `events` is "occupancy" tells only its first body's enter and its last body's leave.
//
// A grid of the bodies' bounds (OverlapPassGrid) keeps a frame of a spread-out world near linear
// in volumes and bodies; everything at one place costs volumes x bodies tests, and never more.

#include <cstdint>
#include <vector>

#include "engine/OverlapPassContacts.h"
#include "engine/OverlapPassGrid.h"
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

  // How many volume-body pairs the last pass tested exactly: the broad phase's work, which
  // tests and benchmarks read.
  std::size_t pairsTested() const { return pairsTested_; }

 private:
  using Contact = OverlapContact;

  // Which of a pass's changed contacts an "occupancy" volume tells: the first body in (none was
  // inside before) and the last one out (none is inside after), once each.
  class Occupancy {
   public:
    Occupancy(const std::vector<TriggerVolume*>& volumes, const std::vector<Contact>& before,
              const std::vector<Contact>& after);
    // Whether a contact of `volume` that began (`enter`) or ended this pass is told.
    bool tells(SceneObject volume, bool enter);

   private:
    struct Room {
      SceneObject volume;
      bool heldBefore = false;
      bool heldAfter = false;
      bool told = false;
    };
    Room* find(SceneObject volume);
    std::vector<Room> rooms_;  // the occupancy volumes; few in any scene
  };

  // The overlapping pairs now, in the order of the volumes and then of the bodies in the scene;
  // a pair met again (an object with two volumes or two bodies) keeps its first place.
  std::vector<Contact> contactsNow(const std::vector<TriggerVolume*>& volumes,
                                   const std::vector<Body*>& bodies,
                                   const std::vector<std::uint32_t>& walkers);

  std::vector<Contact> contacts_;  // overlapping now, in the order of contactsNow
  BodyGrid grid_;                  // rebuilt every pass; kept for its storage
  std::size_t pairsTested_ = 0;
  // This pass's switched-on volumes and bodies, and the slots of the characters' objects; kept
  // for their storage.
  std::vector<TriggerVolume*> volumes_;
  std::vector<Body*> bodies_;
  std::vector<std::uint32_t> walkers_;
};

// Whether a body's sphere touches a volume, both at their objects' world transforms.
bool overlaps(const TriggerVolume& volume, const Body& body);

}  // namespace rodovia
