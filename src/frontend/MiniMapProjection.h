#pragma once
// The small map's geometry: the ground around the player seen from above at a fixed scale,
// centred on the player and turned so that the way the view looks is up. A place beyond the
// map's round edge is pinned to the edge, in its direction, so the map still says which way it
// lies. Map offsets are pixels from the map's centre, x to the right, y down, as the screen's.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rodovia::frontend {

// The way a rotation looks, flattened onto the ground: its forward's (x, z), of length 1. Looking
// straight down or up, the way its top points instead.
glm::vec2 groundHeading(const glm::quat& rotation);

struct MapFrame {
  glm::vec2 centre{0.0f};    // the player on the ground: world (x, z)
  glm::vec2 up{0.0f, 1.0f};  // the view's ground heading, drawn up the map
  float pixelsPerMetre = 1.0f;
  float edge = 100.0f;  // pixels from the centre at which places are pinned
};

struct MapPoint {
  glm::vec2 offset{0.0f};  // from the map's centre
  bool pinned = false;     // beyond the edge, drawn on it
};

// Where a world point falls on the map.
MapPoint toMap(const MapFrame& frame, glm::vec3 world);

// The direction on the map (length 1, y down) of a ground heading: the player's arrow.
glm::vec2 mapDirection(const MapFrame& frame, glm::vec2 heading);

}  // namespace rodovia::frontend
