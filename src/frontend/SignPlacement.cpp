#include "frontend/SignPlacement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "render/ViewMatrices.h"

namespace rodovia::frontend {

std::optional<SignSpot> placeSign(const render::View& view, int widthPx, int heightPx,
                                  glm::vec3 anchor, float range) {
  if (widthPx <= 0 || heightPx <= 0) return std::nullopt;
  const float distance = glm::length(anchor - view.pose.position);
  if (!(distance <= range)) return std::nullopt;
  const glm::vec4 eyeSpace = render::viewMatrix(view.pose) * glm::vec4(anchor, 1.0f);
  // OpenGL's eye space looks down -Z: what is not beyond the near plane is behind the camera.
  if (-eyeSpace.z < view.lens.near) return std::nullopt;
  const float aspect = static_cast<float>(widthPx) / static_cast<float>(heightPx);
  const glm::vec4 clip = render::projectionMatrix(view.lens, aspect) * eyeSpace;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  if (ndc.x < -1.0f || ndc.x > 1.0f || ndc.y < -1.0f || ndc.y > 1.0f) return std::nullopt;

  SignSpot spot;
  spot.at = {(ndc.x + 1.0f) * 0.5f * static_cast<float>(widthPx),
             (1.0f - ndc.y) * 0.5f * static_cast<float>(heightPx)};
  spot.distance = distance;
  // Shrinking more slowly than the world does, so a far sign stays readable.
  spot.size = distance <= kFullSizeWithin
                  ? 1.0f
                  : std::max(kFarthestSize, std::sqrt(kFullSizeWithin / distance));
  const float fading = range * kFadingPart;
  spot.opacity = std::clamp((range - distance) / fading, 0.0f, 1.0f);
  return spot;
}

}  // namespace rodovia::frontend
