#pragma once
// The seam from the front end to the graphics card for the world: what a frame draws (the draw
// list), from where (the view), under which sun, at which quality. The renderer makes no window
// and reads no scene; its OpenGL (ES 3.0) back end lives in render/gl/, out of sight of the rest.

#include <memory>

#include <glm/vec3.hpp>

#include "render/Picture.h"
#include "render/ViewMatrices.h"

namespace rodovia::render {

class DrawList;

struct View {
  Pose pose;
  Lens lens;
};

struct Sun {
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
  glm::vec3 color{0.0f};                   // black: no sunlight at all
  bool shadows = false;                    // the light casts them (the quality decides too)
};

// What a quality level asks of the drawing.
struct RenderQuality {
  int shadowResolution = 0;  // texels across the shadow map; 0: no shadows
  int samples = 0;           // anti-aliasing samples a pixel; 0 or 1: none
  float mipBias = 0.0f;      // texture quality: 0 full resolution, 1 half, 2 quarter
  bool softShadows = false;  // shadow edges filtered over four reads of the map, not one
  // Metres from the view to where the haze is full and drawing stops (the lens's far plane,
  // if that is nearer, still cuts off first).
  float drawDistance = 450.0f;
};

class WorldRenderer {
 public:
  virtual ~WorldRenderer() = default;

  // Draws into the window's framebuffer of `width` x `height` pixels and leaves it bound.
  virtual void draw(const DrawList& draws, const View& view, const Sun& sun,
                    const RenderQuality& quality, int width, int height) = 0;
  // The draw calls of the last draw (both passes).
  virtual int drawCalls() const = 0;
  // What the window's framebuffer holds now, `width` x `height` pixels, opaque, rows from the top.
  virtual Picture readPixels(int width, int height) const = 0;
};

// The OpenGL back end; needs the window's context current for its whole life. Throws
// ShaderError (render/gl) when the card's compiler refuses a program.
std::unique_ptr<WorldRenderer> makeGlWorldRenderer();

}  // namespace rodovia::render
