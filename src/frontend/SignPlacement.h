#pragma once
// Where a place's sign is drawn over the world: the point above the place, projected through
// the view, in window pixels. A sign shows only while that point lies in front of the camera,
// on the screen and within the sign's range; it is drawn smaller far off, and fades out over the
// last part of its range rather than vanishing at one step.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/WorldRenderer.h"

namespace rodovia::frontend {

struct SignSpot {
  glm::vec2 at{0.0f};     // window pixels, y from the top: where the label's bottom centre goes
  float distance = 0.0f;  // metres from the eye
  float size = 1.0f;      // of the label's full size: 1 near, kFarthestSize far off
  float opacity = 1.0f;   // 1, down to 0 at the end of the range
};

// Nearer than this, a label is drawn at its full size; beyond it, at the square root of this
// over its distance, and kFarthestSize at the least.
inline constexpr float kFullSizeWithin = 20.0f;
inline constexpr float kFarthestSize = 0.55f;
// The part of the range over which a label fades out.
inline constexpr float kFadingPart = 0.2f;

// The spot of a sign whose label hangs at `anchor` (world), seen through `view` in a window of
// `widthPx` x `heightPx`; none while it is behind the camera (or nearer than its near plane),
// off the screen, or farther than `range` metres.
std::optional<SignSpot> placeSign(const render::View& view, int widthPx, int heightPx,
                                  glm::vec3 anchor, float range);

}  // namespace rodovia::frontend
