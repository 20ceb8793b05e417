#pragma once
// The renderer's two programs: the lit pass, which draws every batch with each instance's colour
// and the batch's texture under one sun, with the shadow map's answer, and the shadow pass, which
// writes the depth of every batch as the sun sees it. Their sources keep to what GLSL ES 3.00 also
// has; on the desktop they are compiled as GLSL 3.30 core.

#include <stdexcept>
#include <string>

#include "desktop/Gl.h"

namespace rodovia::desktop {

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

GlProgram litProgram();
GlProgram shadowProgram();

}  // namespace rodovia::desktop
