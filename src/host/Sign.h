#pragma once
// The name of a place a player can go, shown over it: data for the front end, which draws the
// label over the world where the place stands (`height` metres above its object) while it lies
// in front of the camera and within `range` metres of it, and marks the place on the small map
// in a corner with the label's first letter. A level designer puts one on any object; the game
// only switches its object on and off.

#include <string>

#include "host/Component.h"
#include "host/Describe.h"
#include "host/FloatText.h"

namespace rodovia {

class Sign : public Component {
 public:
  static constexpr const char* typeName = "Sign";
  static void describe(Describer<Sign>& d) {
    d.field("label", &Sign::label);
    d.field("height", &Sign::height);
    d.field("range", &Sign::range);
    d.check([](const Sign& s) { return s.problem(); });
  }

  std::string label;     // the place's name, as the player reads it ("Garagem")
  float height = 4.0f;   // metres above the object's origin
  float range = 120.0f;  // metres from the camera beyond which the label is not drawn

  static constexpr float kHighest = 100.0f;
  static constexpr float kFarthest = 1000.0f;

  // What keeps the sign from naming its place (a label of no letters, a height outside 0 to
  // 100 metres, a range not above zero or beyond the farthest view), or an empty text.
  std::string problem() const {
    if (label.find_first_not_of(" \t\n") == std::string::npos)
      return "label must name the place, found " +
             (label.empty() ? std::string("an empty text") : "only spaces");
    if (!(height >= 0.0f && height <= kHighest))
      return "height must lie between 0 and " + floatText(kHighest) + " metres, found " +
             floatText(height);
    if (!(range > 0.0f && range <= kFarthest))
      return "range must lie above 0 and at most " + floatText(kFarthest) + " metres, found " +
             floatText(range);
    return {};
  }
};

}  // namespace rodovia
