#include "render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "host/Material.h"
#include "render/DrawList.h"
#include "render/FrontToBack.h"
#include "render/gl/Shaders.h"

namespace rodovia::render {
namespace {

// The look of the open air: the sky behind everything and the haze that distance fades to (full
// at the quality level's draw distance), the light that the sky and the ground give back (what
// keeps shadows from going black).
constexpr glm::vec3 kSky{0.56f, 0.71f, 0.89f};
constexpr glm::vec3 kSkyAmbient{0.42f, 0.46f, 0.54f};
constexpr glm::vec3 kGroundAmbient{0.25f, 0.23f, 0.21f};
// The shadow map covers this many metres around the view at 512 texels; a finer map covers
// more, up to the most, while each texel still gets finer.
constexpr float kShadowReachAt512 = 45.0f;
constexpr float kShadowReachMost = 120.0f;
float shadowReach(int resolution) {
  return std::min(kShadowReachMost,
                  kShadowReachAt512 * std::sqrt(static_cast<float>(resolution) / 512.0f));
}
constexpr int kSweepEveryFrames = 120;  // textures freed by the game leave the card this often

// Clip space [-1, 1] to the shadow map's texture coordinates and depth [0, 1].
const glm::mat4 kClipToTexture =
    glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

const void* byteOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // GL takes buffer offsets as pointers
}

}  // namespace

struct SceneRenderer::Uniforms {
  explicit Uniforms(GLuint lit)
      : viewProjection(glGetUniformLocation(lit, "uViewProjection")),
        shadowMatrix(glGetUniformLocation(lit, "uShadowMatrix")),
        normalOffset(glGetUniformLocation(lit, "uNormalOffset")),
        texture(glGetUniformLocation(lit, "uTexture")),
        mipBias(glGetUniformLocation(lit, "uMipBias")),
        toSun(glGetUniformLocation(lit, "uToSun")),
        sunColor(glGetUniformLocation(lit, "uSunColor")),
        skyAmbient(glGetUniformLocation(lit, "uSkyAmbient")),
        groundAmbient(glGetUniformLocation(lit, "uGroundAmbient")),
        shadowMap(glGetUniformLocation(lit, "uShadowMap")),
        shadowTexel(glGetUniformLocation(lit, "uShadowTexel")),
        camera(glGetUniformLocation(lit, "uCamera")),
        fogColor(glGetUniformLocation(lit, "uFogColor")),
        fogDistance(glGetUniformLocation(lit, "uFogDistance")) {}

  GLint viewProjection, shadowMatrix, normalOffset, texture, mipBias, toSun, sunColor, skyAmbient,
      groundAmbient, shadowMap, shadowTexel, camera, fogColor, fogDistance;
};

SceneRenderer::SceneRenderer()
    : instances_(GlBuffer::make()),
      lit_{litProgram(ShadowFilter::None), litProgram(ShadowFilter::Hard),
           litProgram(ShadowFilter::Soft)},
      shadow_(shadowProgram()),
      lightMatrix_(glGetUniformLocation(shadow_.get(), "uLightMatrix")) {
  for (std::size_t k = 0; k < kShadowFilters; ++k)
    uniforms_[k] = std::make_unique<Uniforms>(lit_[k].get());
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  for (std::size_t k = 0; k < kMeshKinds; ++k) {
    const MeshData data = buildMesh(static_cast<MeshKind>(k));
    MeshBuffers& mesh = meshes_[k];
    mesh.vertexArray = GlVertexArray::make();
    mesh.vertices = GlBuffer::make();
    mesh.indices = GlBuffer::make();
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(mesh.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          byteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          byteOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          byteOffset(offsetof(Vertex, uv)));
    for (const GLuint a : {kInstancePosition, kInstanceRotation, kInstanceScale, kInstanceColor}) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::uploadInstances(const DrawList& draws, const ClipVolume* shadow,
                                    const ClipVolume& view, glm::vec3 eye) {
  std::vector<Instance>& all = staged_;
  all.clear();
  const auto keep = [&all](const Batch& b, const ClipVolume& volume) {
    Run run{all.size(), 0};
    for (const Instance& i : b.instances)
      if (volume.mayShow(i)) all.push_back(i);
    run.count = all.size() - run.first;
    return run;
  };
  shadowRuns_.clear();
  viewRuns_.clear();
  for (const Batch& b : draws.batches())
    shadowRuns_.push_back(shadow != nullptr && b.castsShadows ? keep(b, *shadow) : Run{});
  // What stands goes to the view nearest first (FrontToBack.h).
  nearest_.clear();
  for (const Batch& b : draws.batches()) {
    const Run run = keep(b, view);
    viewRuns_.push_back(run);
    const bool standing = !b.transparent && !b.groundCover;
    nearest_.push_back(standing ? sortFrontToBack(std::span(all).subspan(run.first, run.count), eye)
                                : 0.0f);
  }
  viewOrder_ = drawOrder(draws.batches(), nearest_);
  nothing_ = all.size();
  all.push_back(makeInstance(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(0.0f)));
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  const std::size_t bytes = std::max<std::size_t>(all.size(), 1) * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  if (!all.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)),
                    all.data());
}

// Points the bound vertex array's instance attributes at the batch that starts at
// `firstInstance` of the frame's instance buffer (OpenGL ES 3.0 has no base instance).
void SceneRenderer::bindInstances(std::size_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  const std::size_t base = firstInstance * sizeof(Instance);
  glVertexAttribPointer(kInstancePosition, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        byteOffset(base + offsetof(Instance, position)));
  glVertexAttribPointer(kInstanceRotation, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        byteOffset(base + offsetof(Instance, rotation)));
  glVertexAttribPointer(kInstanceScale, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        byteOffset(base + offsetof(Instance, scale)));
  glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        byteOffset(base + offsetof(Instance, color)));
}

void SceneRenderer::drawBatch(const Batch& batch, const Run& run) {
  if (run.count == 0) return;
  // Closed meshes show their outsides only; a plane is seen from both sides.
  if (closedMesh(batch.mesh))
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
  const MeshBuffers& mesh = meshes_[static_cast<std::size_t>(batch.mesh)];
  glBindVertexArray(mesh.vertexArray.get());
  bindInstances(run.first);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(run.count));
  ++drawCalls_;
}

void SceneRenderer::drawNothing() {
  glBindVertexArray(meshes_[static_cast<std::size_t>(MeshKind::Box)].vertexArray.get());
  bindInstances(nothing_);
  textures_.bind(nullptr);
  glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr, 1);
  ++drawCalls_;
}

void SceneRenderer::shadowPass(const DrawList& draws, const glm::mat4& lightMatrix,
                               int resolution) {
  if (resolution != shadowResolution_) {
    shadowMap_ = makeTargetTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                                   resolution, resolution, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowTarget_ = GlFramebuffer::make();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowResolution_ = resolution;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_.get());
  glViewport(0, 0, resolution, resolution);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Pushed back a little, so that a surface does not shadow itself in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(shadow_.get());
  glUniformMatrix4fv(lightMatrix_, 1, GL_FALSE, glm::value_ptr(lightMatrix));
  for (std::size_t k = 0; k < draws.batches().size(); ++k)
    drawBatch(draws.batches()[k], shadowRuns_[k]);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

GLenum SceneRenderer::windowColourFormat() {
  if (windowColour_ != 0) return windowColour_;
  // OpenGL ES resolves a multisampled target only into a buffer of the same format, and a
  // window's (a phone's, a browser canvas's) often has no alpha channel.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const GLenum back = windowBackBuffer();
  GLint bits[4] = {0, 0, 0, 0};
  const GLenum channels[4] = {
      GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
      GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
  for (int i = 0; i < 4; ++i)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, back, channels[i], &bits[i]);
  if (bits[0] == 5 && bits[1] == 6 && bits[2] == 5 && bits[3] == 0)
    windowColour_ = GL_RGB565;
  else if (bits[3] == 0)
    windowColour_ = GL_RGB8;
  else
    windowColour_ = GL_RGBA8;
  return windowColour_;
}

void SceneRenderer::prepareTarget(int width, int height, int samples) {
  if (samples <= 1) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (width != msaaWidth_ || height != msaaHeight_ || samples != msaaSamples_) {
    msaaTarget_ = GlFramebuffer::make();
    msaaColor_ = GlRenderbuffer::make();
    msaaDepth_ = GlRenderbuffer::make();
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, windowColourFormat(), width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaTarget_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              msaaColor_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              msaaDepth_.get());
    msaaWidth_ = width;
    msaaHeight_ = height;
    msaaSamples_ = samples;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, msaaTarget_.get());
}

void SceneRenderer::resolveTarget(int width, int height, int samples) {
  if (samples <= 1) return;  // drawn straight into the window
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaTarget_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::draw(const DrawList& draws, const View& view, const Sun& sun,
                         const RenderQuality& quality, int width, int height) {
  drawCalls_ = 0;
  width = std::max(width, 1);
  height = std::max(height, 1);
  const bool shadows = quality.shadowResolution > 0 && sun.shadows && glm::length(sun.color) > 0;
  glm::mat4 lightMatrix(1.0f);
  if (shadows)
    lightMatrix = shadowMatrix(view.pose, sun.direction, shadowReach(quality.shadowResolution),
                               quality.shadowResolution);
  // Nothing beyond the draw distance is drawn: the far plane comes in to it, so the camera's
  // clip volume leaves those instances out and the card clips what crosses it. The haze is
  // full there already, so the cut does not show.
  const float drawDistance = quality.drawDistance > 0.0f ? quality.drawDistance : view.lens.far;
  Lens lens = view.lens;
  lens.far = std::max(std::min(lens.far, drawDistance), lens.near * 2.0f);
  viewProjection_ =
      projectionMatrix(lens, static_cast<float>(width) / height) * viewMatrix(view.pose);
  const ClipVolume shadowVolume(lightMatrix);
  uploadInstances(draws, shadows ? &shadowVolume : nullptr, ClipVolume(viewProjection_),
                  view.pose.position);
  if (shadows) shadowPass(draws, lightMatrix, quality.shadowResolution);

  const int samples = std::min(quality.samples, maxSamples_);
  prepareTarget(width, height, samples);
  glViewport(0, 0, width, height);

  const auto filter = static_cast<std::size_t>(!shadows              ? ShadowFilter::None
                                               : quality.softShadows ? ShadowFilter::Soft
                                                                     : ShadowFilter::Hard);
  const Uniforms& u = *uniforms_[filter];
  glUseProgram(lit_[filter].get());
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(kClipToTexture * lightMatrix));
  const float texelMetres =
      shadows ? 2.0f * shadowReach(quality.shadowResolution) / quality.shadowResolution : 0.0f;
  glUniform1f(u.normalOffset, 1.5f * texelMetres);
  glUniform1f(u.mipBias, quality.mipBias);
  glUniform3fv(u.toSun, 1, glm::value_ptr(-sun.direction));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(sun.color));
  glUniform3fv(u.skyAmbient, 1, glm::value_ptr(kSkyAmbient));
  glUniform3fv(u.groundAmbient, 1, glm::value_ptr(kGroundAmbient));
  glUniform1f(u.shadowTexel, shadows ? 1.0f / quality.shadowResolution : 0.0f);
  glUniform3fv(u.camera, 1, glm::value_ptr(view.pose.position));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(kSky));
  glUniform1f(u.fogDistance, drawDistance);
  glUniform1i(u.texture, 0);
  glUniform1i(u.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.get() : 0);
  glActiveTexture(GL_TEXTURE0);
  // The first draw that reads the shadow map makes a software rasteriser send what the window's
  // scene holds so far to be drawn on its own: with the clear in it, a whole pass over the
  // window for nothing. A draw of nothing before the clear takes that turn while it is empty.
  if (shadows) drawNothing();
  glClearColor(kSky.r, kSky.g, kSky.b, 1.0f);
  glDepthMask(GL_TRUE);
  // The stencil is cleared with the depth though nothing uses it: they share each pixel's
  // word, and clearing the depth alone is a read and write of every word where one write does.
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  bool blending = false;
  for (const std::size_t k : viewOrder_) {
    const Batch& b = draws.batches()[k];
    if (b.transparent != blending) {
      blending = b.transparent;
      if (blending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);  // what stands behind glass still shows through other glass
      }
    }
    // Ground cover comes upper layers first: where two layers' depths are equal, the first
    // drawn stays.
    glDepthFunc(b.groundCover ? GL_LESS : GL_LEQUAL);
    textures_.bind(b.textured != nullptr ? b.textured->mainTexture : nullptr);
    drawBatch(b, viewRuns_[k]);
  }
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  resolveTarget(width, height, samples);
  if (++frames_ % kSweepEveryFrames == 0) textures_.sweep();
}

Picture SceneRenderer::readPixels(int width, int height) const {
  Picture picture{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  flipRows(picture);
  // The window's alpha is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return picture;
}

std::unique_ptr<WorldRenderer> makeGlWorldRenderer() {
  return std::make_unique<SceneRenderer>();
}

}  // namespace rodovia::render
