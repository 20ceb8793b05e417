#pragma once
// Draws the world into the window: a shadow pass from the sun into a depth map (when the quality
// level gives it a resolution and the sun casts shadows), then every batch lit by the sun, into
// a multisampled target resolved onto the window when the level asks for anti-aliasing. One
// draw call a batch a pass; batches that cast no shadows are left out of the shadow pass. Needs the
// window's OpenGL context current for its whole life.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "render/ClipVolume.h"
#include "render/DrawList.h"
#include "render/Meshes.h"
#include "render/WorldRenderer.h"
#include "render/gl/Gl.h"
#include "render/gl/Shaders.h"
#include "render/gl/TextureCache.h"

namespace rodovia::render {

class DrawList;
struct Batch;

class SceneRenderer final : public WorldRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into the window's framebuffer of `width` x `height` pixels and leaves it bound.
  void draw(const DrawList& draws, const View& view, const Sun& sun, const RenderQuality& quality,
            int width, int height) override;

  // Of the last draw: draw calls (both passes), and world -> clip space of the view.
  int drawCalls() const override { return drawCalls_; }
  Picture readPixels(int width, int height) const override;
  const glm::mat4& viewProjection() const { return viewProjection_; }
  // The samples the card gives at most (a level may ask for more).
  int maxSamples() const { return maxSamples_; }
  const TextureCache& textures() const { return textures_; }

 private:
  struct MeshBuffers {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
  };
  struct Uniforms;

  // The instances of a batch that one pass draws: a run of the frame's instance buffer.
  struct Run {
    std::size_t first = 0;
    std::size_t count = 0;
  };
  // Uploads, for each pass, the instances of each batch that may show in it (the shadow
  // pass's only when `shadow` is given): each pass's runs, batch by batch, in `runs`.
  // The view's runs of what stands are sorted nearest `eye` first, and viewOrder_ says in
  // which order the lit pass draws the batches.
  void uploadInstances(const DrawList& draws, const ClipVolume* shadow, const ClipVolume& view,
                       glm::vec3 eye);
  void bindInstances(std::size_t firstInstance);
  // One instanced draw of a batch's run, with the program and its uniforms as the pass has set
  // them; nothing for an empty run.
  void drawBatch(const Batch& batch, const Run& run);
  // One triangle of the instance of no size that ends the frame's instances: it draws no pixel
  // but sets up the lit pass as a draw does.
  void drawNothing();
  void shadowPass(const DrawList& draws, const glm::mat4& lightMatrix, int resolution);
  void prepareTarget(int width, int height, int samples);
  // The colour format of the window's buffer, which the multisampled target takes on.
  GLenum windowColourFormat();
  // Copies this frame's multisampled target onto the window, when it drew into one.
  void resolveTarget(int width, int height, int samples);

  std::array<MeshBuffers, kMeshKinds> meshes_;
  GlBuffer instances_;
  std::size_t instanceCapacity_ = 0;
  std::vector<Instance> staged_;  // this frame's instances: the shadow pass's runs, the view's
  std::vector<Run> shadowRuns_;   // by batch
  std::vector<Run> viewRuns_;
  std::vector<float> nearest_;          // by batch: how near the eye its nearest instance comes
  std::vector<std::size_t> viewOrder_;  // the lit pass's order of the batches
  std::size_t nothing_ = 0;             // the instance of no size, after every pass's runs
  std::array<GlProgram, kShadowFilters> lit_;  // by ShadowFilter
  GlProgram shadow_;
  GLint lightMatrix_ = -1;
  std::array<std::unique_ptr<Uniforms>, kShadowFilters> uniforms_;
  TextureCache textures_;

  GlTexture shadowMap_;
  GlFramebuffer shadowTarget_;
  int shadowResolution_ = 0;

  GlFramebuffer msaaTarget_;
  GlRenderbuffer msaaColor_;
  GlRenderbuffer msaaDepth_;
  GLenum windowColour_ = 0;  // found at the first multisampled frame
  int msaaWidth_ = 0, msaaHeight_ = 0, msaaSamples_ = 0;

  int maxSamples_ = 0;
  int drawCalls_ = 0;
  std::uint64_t frames_ = 0;
  glm::mat4 viewProjection_{1.0f};
};

}  // namespace rodovia::render
