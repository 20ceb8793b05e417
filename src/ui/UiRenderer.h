#pragma once
// The seam from the UI to the graphics card: the frame loop begins each frame's UI and, once the
// game's UI and the overlays are drawn, has it laid over the world. The UI itself (ui/) draws
// with Dear ImGui's core alone; its graphics back end (ui/gl/) puts ImGui's triangles and the
// UI's pictures on the card.

#include <cstdint>
#include <memory>

struct ImDrawList;

namespace rodovia::ui {

class UiPictures;

class UiRenderer {
 public:
  virtual ~UiRenderer() = default;

  // Before the frame's UI is drawn (and before ui::beginUiFrame()).
  virtual void newFrame() = 0;
  // The layer that the frame's UI lies over, begun empty each frame at its first use (after
  // ui::beginUiFrame()): what follows the view every frame (the places' signs, the small map)
  // is drawn here, straight into the window, so that a UI that stayed the same is still laid
  // over it from its kept picture.
  virtual ImDrawList& underLayer() = 0;
  // Ends the frame's UI and lays all of it over the world (and the layer under it) in the bound
  // framebuffer.
  virtual void draw() = 0;
  // The draw calls of the last draw, the layer under the UI's included.
  virtual int drawCalls() const = 0;
  // The card's copies of the UI's pictures, for whatever draws one.
  virtual UiPictures& pictures() = 0;
};

// The OpenGL (ES 3.0) back end; needs the window's context current for its whole life, and the
// ImGui context made.
std::unique_ptr<UiRenderer> makeGlUiRenderer();

// Dear ImGui's own frame: begun after the back ends' new frames, ended by UiRenderer::draw().
void beginUiFrame();

}  // namespace rodovia::ui
