#pragma once
// The renderer's programs: the lit pass, which draws every batch with each instance's colour
// and the batch's texture under one sun, with the shadow map's answer, and the shadow pass, which
// writes the depth of every batch as the sun sees it; and the UI picture's, which lays a kept
// picture of the UI over the world. Their sources keep to what GLSL ES 3.00 also has; on the
// desktop they are compiled as GLSL 3.30 core.
//
// The lit pass comes in one program for each way of reading the shadow map, not one program
// that branches on a uniform: a software rasteriser runs both sides of every branch for each
// group of pixels, so the reads a frame does not want would still cost it.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "render/gl/Gl.h"

namespace rodovia::render {

// A program that does not compile or link: the driver's log says why.
class ShaderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The vertex attributes every program reads, by location: the mesh's, then each instance's.
enum Attribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kInstancePosition = 3,
  kInstanceRotation = 4,
  kInstanceScale = 5,
  kInstanceColor = 6,
};

enum class ShadowFilter : std::uint8_t {
  None,  // no shadow map: the sun reaches everything that faces it
  Hard,  // one filtered read: the four nearest texels blended
  Soft,  // four filtered reads half a texel apart: an edge three texels wide
};
inline constexpr std::size_t kShadowFilters = 3;

GlProgram litProgram(ShadowFilter filter);
GlProgram shadowProgram();
// Lays a picture whose colours are weighed by their alpha over the window (see UiCompositor).
GlProgram pictureProgram();

}  // namespace rodovia::render
