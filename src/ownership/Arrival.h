#pragma once
// A scene the player reaches by road: of its `Cars`, one per model and each named as the city's
// car of that model, it shows the one named as the car the player drove in (boarded, so they
// arrive driving it), or, when they came on foot, the first, parked, with the character beside
// it. The rest stay out of the world.

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"
#include "host/SceneObject.h"

namespace rodovia {

class Arrival : public Component {
 public:
  static constexpr const char* typeName = "Arrival";
  static void describe(Describer<Arrival>& d) { d.field("Cars", &Arrival::Cars); }

  Array<SceneObject> Cars;

  void onStart() override;
};

}  // namespace rodovia
