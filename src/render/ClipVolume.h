#pragma once
// What a pass can see: the six planes of the clip volume of a view-projection (the camera's) or
// of the sun's matrix (the shadow map's). An instance whose bounding sphere lies wholly outside
// one of them would be clipped away whole by the graphics card, so the pass leaves it out
// before any of its vertices are shaded: on a software renderer vertex work is the frame's
// bottleneck, and most of the city lies outside the view and far outside the shadow map.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "render/DrawList.h"

namespace rodovia::render {

class ClipVolume {
 public:
  explicit ClipVolume(const glm::mat4& clip);

  // False only when no point of the instance (a unit mesh scaled, turned and placed) can lie
  // inside the volume.
  bool mayShow(const Instance& instance) const;

 private:
  std::array<glm::vec4, 6> planes_;  // normalised, facing inwards
};

}  // namespace rodovia::render
