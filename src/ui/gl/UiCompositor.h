#pragma once
// Lays the frame's UI (everything ImGui drew) over the world already in the window.
//
// A UI stays the same for most frames, and on a software rasteriser its thousands of small
// blended triangles cost more than the whole world. So a UI that has stayed the same for a
// frame is drawn once more, into a picture of the window's size that keeps, with each pixel's
// colour, how much of the world it hides (its alpha); from then on, while it stays the same,
// that picture is laid over the world, only over the cells of the window that the UI reaches.
// Laying a picture whose colours are already weighed by their alpha gives what drawing the UI
// would have given, to the rounding of its eight bits a channel. A UI that changes every frame
// is drawn straight into the window every frame, so it costs what it did.
//
// What the UI shows is told by ImGui's draw data alone, but for the pixels of its textures: a
// texture changed in place keeps its name, so whoever changes one says so by a new
// `picturesVersion`. Needs the window's OpenGL context current for its whole life.

#include <cstdint>

#include "render/gl/Gl.h"
#include "ui/UiCoverage.h"
#include "ui/UiDrawRecord.h"

struct ImDrawData;

namespace rodovia::ui {

class UiCompositor {
 public:
  // How a frame's UI reached the window.
  enum class Way {
    Drawn,  // drawn straight in: it changed since the frame before
    Kept,   // drawn into the picture, which is then laid over the world
    Laid,   // the picture of a frame before laid over the world
  };

  UiCompositor();

  // Lays `data` over the bound window framebuffer, which is as large as `data` says.
  Way draw(ImDrawData& data, std::uint64_t picturesVersion);
  // The draw calls of the last draw: ImGui's own when it drew the UI, and one when it laid the
  // picture.
  int drawCalls() const { return drawCalls_; }

 private:
  void keep(ImDrawData& data, int width, int height);
  void lay(int width, int height);

  UiDrawRecord record_;
  std::uint64_t picturesVersion_ = 0;
  bool kept_ = false;  // the picture holds the UI that the record holds
  int drawCalls_ = 0;

  render::GlTexture picture_;
  render::GlFramebuffer target_;
  int width_ = 0, height_ = 0;

  render::GlProgram program_;
  GLint size_ = -1;
  render::GlVertexArray cells_;
  render::GlBuffer corners_;
  GLsizei vertices_ = 0;  // the corners of the cells the picture is laid over, two triangles each
};

}  // namespace rodovia::ui
